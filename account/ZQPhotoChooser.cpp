/*
 * Lets the user pick a photo and hands it back as the shown picture and an upright 500 by 500
 * upload. show stores the callback and raises the sheet. The sheet's tap picks the library, or the
 * camera after an authorization check. present opens the picker on the owning screen, with this
 * chooser as its delegate. imagePickerDidFinishPicking closes the picker and calls the stored
 * callback.
 */
#include "account/ZQPhotoChooser.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/CameraAuthorization.h"
#include "shell/ZQUtils.h"

namespace {

// Sheet indexes of the two choices; any other index, such as cancel's, does nothing.
constexpr int kLibraryButton = 0;
constexpr int kCameraButton = 1;

} // namespace

void ZQPhotoChooser::show(Picked picked)
{
    // Each show replaces the callback from any earlier one.
    picked_ = std::move(picked);
    auto sheet = std::make_shared<ui::ActionSheet>("", std::weak_ptr<ui::ActionSheetDelegate>(), "取消", std::nullopt,
                                                   std::vector<std::string>{"从相册选取", "拍照"});
    sheet->setClickHandler(weak_from_this(),
                           [this](ui::ActionSheet& clicked, int index) { sheetClicked(clicked, index); });
    // The key window's sheet.
    sheet->showInView(nullptr);
}

void ZQPhotoChooser::sheetClicked(ui::ActionSheet&, int index)
{
    if (index == kLibraryButton) {
        present(ui::ImagePickerController::SourceType::PhotoLibrary);
    } else if (index == kCameraButton) {
        openCamera();
    }
}

void ZQPhotoChooser::openCamera()
{
    const auto status = ui::CameraAuthorization::status();
    // Only Restricted and Denied are refused; any other status goes on to the camera picker.
    if (status == ui::CameraAuthorization::Status::Restricted || status == ui::CameraAuthorization::Status::Denied) {
        auto alert = std::make_shared<ui::AlertView>("系统提示", "相机权限受限！请前往设置-隐私-相机 打开应用访问权限",
                                                     std::weak_ptr<ui::AlertViewDelegate>(), "确定");
        alert->show();
        return;
    }
    present(ui::ImagePickerController::SourceType::Camera);
}

void ZQPhotoChooser::present(ui::ImagePickerController::SourceType source)
{
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->setDelegate(weak_from_this());
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    screen_->presentViewController(picker, true);
}

void ZQPhotoChooser::imagePickerDidFinishPicking(ui::ImagePickerController&, const ui::PickedMedia& media)
{
    // allowsEditing is on, so the edited crop wins when present, else the original.
    const auto& picked = media.editedImage ? media.editedImage : media.originalImage;
    const auto upright = ZQUtils::rotateImage(picked);
    const auto upload = ZQUtils::imageWithImageSimple(upright, {kUploadSide, kUploadSide});
    // The picker closes before the checks, so it goes away even when nothing is uploaded.
    screen_->dismissViewControllerAnimated(true);
    // A picture with no image in it uploads nothing.
    if (!upload || !picked_) {
        return;
    }
    picked_(picked, upload);
}
