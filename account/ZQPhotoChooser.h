#pragma once

#include "platform/core/Photo.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>

// A photo for upload, as the profile and the attestation take one: the
// sheet "从相册选取" / "拍照" / "取消", the photo library or the camera
// (refused with "系统提示" when the app may not use it), and the picked
// photo turned upright and scaled to 500 by 500 for the upload. The screen
// owns the chooser; the chooser points back at it.
class ZQPhotoChooser : public ui::ImagePickerControllerDelegate, public std::enable_shared_from_this<ZQPhotoChooser> {
public:
    // The photo as picked (to show) and as it is uploaded.
    using Picked = std::function<void(const std::shared_ptr<const core::Picture>& picked,
                                      const std::shared_ptr<core::Photo>& upload)>;
    static constexpr double kUploadSide = 500;

    explicit ZQPhotoChooser(ui::ViewController& screen) : screen_(&screen) {}

    // Shows the sheet; `picked` runs once a photo is picked.
    void show(Picked picked);

    void imagePickerDidFinishPicking(ui::ImagePickerController& picker, const ui::PickedMedia& media) override;

private:
    void sheetClicked(ui::ActionSheet& sheet, int index);
    void openCamera();
    void present(ui::ImagePickerController::SourceType source);

    ui::ViewController* screen_;
    Picked picked_;
};
