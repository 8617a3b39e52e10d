#pragma once

#include "platform/ui/ImagePickerControllerDelegate.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace ui {

// The phone's photo library or camera, presented over a screen. What the
// person picks comes from the driver or the terminal (pickPhoto), or they
// cancel. The delegate is held weakly; it closes the picker.
class ImagePickerController : public ViewController {
public:
    enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

    ImagePickerController();
    [[nodiscard]] std::string className() const override { return "ImagePickerController"; }

    // The camera is there unless a test says otherwise; the library always.
    [[nodiscard]] static bool isSourceTypeAvailable(SourceType type);
    static void setCameraAvailable(bool available);

    [[nodiscard]] SourceType sourceType() const { return source_; }
    void setSourceType(SourceType type);
    [[nodiscard]] bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The person picks (or takes) the photo.
    void pickPhoto(std::shared_ptr<const core::Picture> photo);
    void cancel();

    void viewDidLoad() override;

private:
    SourceType source_ = SourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
};

} // namespace ui
