/*
 * Tests the image picker flow on the Stage fixture: the camera permission question and its answer,
 * presenting a picker, handing a picked photo or a cancel to a delegate, and whether a camera is
 * there at all. AvatarChooser is the delegate and records what reaches it. openPicker builds a
 * picker, wires it to that delegate, presents it on the stage's screen and advances the clock past
 * the transition, so each test starts with the picker already on screen. Camera status and
 * availability are static, process-wide settings, so SetUp and TearDown both put them back to a
 * known state.
 */
#include "platform/core/Picture.h"
#include "platform/ui/CameraAuthorization.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Transition.h"
#include "tests/ui_lists/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// What the avatar screen does with photos: it offers the camera only when there is one
// and the person allows it, and takes the photo they pick.
class AvatarChooser : public ui::ImagePickerControllerDelegate {
public:
    // Holds media.editedImage rather than the unedited picture, because openPicker turns editing
    // on; it stays null after a cancel.
    std::shared_ptr<const core::Picture> photo;
    int cancels = 0;

    void imagePickerDidFinishPicking(ui::ImagePickerController& picker, const ui::PickedMedia& media) override
    {
        photo = media.editedImage;
        // The delegate dismisses the picker itself; the pick test checks presentedViewController
        // is null once one transition has passed.
        picker.dismissViewControllerAnimated(true);
    }

    void imagePickerDidCancel(ui::ImagePickerController& picker) override
    {
        ++cancels;
        // Counts the cancel, then defers to the base handling. This override does not dismiss the
        // picker, yet the cancel test expects it closed, so the closing is left to the base.
        ImagePickerControllerDelegate::imagePickerDidCancel(picker);
    }
};

class ImagePickerTest : public liststest::Stage {
protected:
    void SetUp() override
    {
        Stage::SetUp();
        // Both settings are static and shared by every test. SetUp resets them to an unasked
        // status with a camera present, and TearDown repeats the reset so a test that changes them
        // leaves nothing behind.
        ui::CameraAuthorization::setStatus(ui::CameraAuthorization::Status::NotDetermined);
        ui::ImagePickerController::setCameraAvailable(true);
    }

    void TearDown() override
    {
        ui::CameraAuthorization::setStatus(ui::CameraAuthorization::Status::NotDetermined);
        ui::ImagePickerController::setCameraAvailable(true);
        Stage::TearDown();
    }

    std::shared_ptr<ui::ImagePickerController> openPicker(ui::ImagePickerController::SourceType source)
    {
        auto picker = std::make_shared<ui::ImagePickerController>();
        picker->setSourceType(source);
        picker->setAllowsEditing(true);
        picker->setDelegate(chooser);
        screen->presentViewController(picker, true);
        // Advancing one transition duration finishes the presentation animation, so callers can
        // check presentedViewController straight away.
        app.advance(ui::kTransitionDurationMs);
        return picker;
    }

    std::shared_ptr<AvatarChooser> chooser = std::make_shared<AvatarChooser>();
};

TEST_F(ImagePickerTest, ThePersonsAnswerToTheCameraQuestionComesOnTheMainLoop)
{
    struct Case {
        bool granted;
        ui::CameraAuthorization::Status status;
    };
    const Case cases[] = {{true, ui::CameraAuthorization::Status::Authorized},
                          {false, ui::CameraAuthorization::Status::Denied}};
    for (const auto& c : cases) {
        // Each case starts from NotDetermined again; otherwise the previous case's answer would be
        // reused and no question would be asked.
        ui::CameraAuthorization::setStatus(ui::CameraAuthorization::Status::NotDetermined);
        std::vector<bool> answers;
        ui::CameraAuthorization::requestAccess([&](bool granted) { answers.push_back(granted); });
        EXPECT_TRUE(ui::CameraAuthorization::isAsking());
        ui::CameraAuthorization::answerRequest(c.granted);
        // answerRequest only queues the callback, so answers stays empty until advance(0) runs the
        // main loop once.
        EXPECT_TRUE(answers.empty());
        app.advance(0);
        EXPECT_EQ(answers, (std::vector<bool>{c.granted}));
        EXPECT_EQ(ui::CameraAuthorization::status(), c.status);

        // Asked again, the known answer comes without a question.
        ui::CameraAuthorization::requestAccess([&](bool granted) { answers.push_back(granted); });
        // With the status already known, no question is raised; the callback still arrives through
        // the loop and brings answers to two.
        EXPECT_FALSE(ui::CameraAuthorization::isAsking());
        app.advance(0);
        EXPECT_EQ(answers.size(), 2u);
    }
}

TEST_F(ImagePickerTest, APickedPhotoReachesTheScreenAndThePickerCloses)
{
    auto picker = openPicker(ui::ImagePickerController::SourceType::Camera);
    EXPECT_EQ(screen->presentedViewController(), picker.get());

    // A tiny encoded picture, 640 by 480. It matters only by identity, since the test compares the
    // shared pointer and not pixels.
    auto photo = std::make_shared<core::EncodedPicture>(core::Data{0xFF, 0xD8, 0xFF, 0xD9}, 640, 480);
    picker->pickPhoto(photo);
    // One transition later, the delegate holds the photo and the dismissal has finished.
    app.advance(ui::kTransitionDurationMs);
    EXPECT_EQ(chooser->photo, photo);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(ImagePickerTest, CancellingClosesThePickerWithoutAPhoto)
{
    auto picker = openPicker(ui::ImagePickerController::SourceType::PhotoLibrary);
    picker->cancel();
    app.advance(ui::kTransitionDurationMs);
    EXPECT_EQ(chooser->cancels, 1);
    EXPECT_EQ(chooser->photo, nullptr);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(ImagePickerTest, APhoneWithoutCameraOffersOnlyTheLibrary)
{
    // The switch affects only the camera source; the photo library stays available.
    ui::ImagePickerController::setCameraAvailable(false);
    EXPECT_FALSE(ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerController::SourceType::Camera));
    EXPECT_TRUE(
        ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerController::SourceType::PhotoLibrary));
}

} // namespace
