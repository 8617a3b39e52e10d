/*
 * Drives a photo picker whose result comes in through pickPhoto or cancel and is handed to a
 * weakly held delegate. A process-wide flag stands for whether the camera exists, and the title
 * follows the source type.
 */
#include "platform/ui/ImagePickerController.h"

namespace ui {

namespace {

// Shared by every picker; only setCameraAvailable changes it.
bool cameraAvailable = true;

const char* sourceTitle(ImagePickerController::SourceType type)
{
    // The camera has its own title; every other source shares the other.
    return type == ImagePickerController::SourceType::Camera ? "拍照" : "照片";
}

} // namespace

ImagePickerController::ImagePickerController() { setTitle(sourceTitle(source_)); }

bool ImagePickerController::isSourceTypeAvailable(SourceType type)
{
    return type != SourceType::Camera || cameraAvailable;
}

void ImagePickerController::setCameraAvailable(bool available) { cameraAvailable = available; }

void ImagePickerController::setSourceType(SourceType type)
{
    source_ = type;
    setTitle(sourceTitle(type));
}

void ImagePickerController::pickPhoto(std::shared_ptr<const core::Picture> photo)
{
    auto delegate = delegate_.lock();
    // Without a live delegate or a photo the pick is dropped.
    if (!delegate || !photo) {
        return;
    }
    // Keeps the picker alive while the delegate, which may close it, runs.
    auto keepAlive = shared_from_this();
    // Both images are the same photo; no editing is applied.
    delegate->imagePickerDidFinishPicking(*this, PickedMedia{photo, photo});
}

void ImagePickerController::cancel()
{
    auto keepAlive = shared_from_this();
    if (auto delegate = delegate_.lock()) {
        delegate->imagePickerDidCancel(*this);
        return;
    }
    // With no delegate the picker closes itself.
    dismissViewControllerAnimated(true);
}

void ImagePickerController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::black());
}

} // namespace ui
