#pragma once

#include "platform/core/Picture.h"

#include <memory>

namespace ui {

class ImagePickerController;

// The photo a person picked: as taken, and as cut to a square when the
// picker allows editing (the same photo otherwise; no cutting is done here).
struct PickedMedia {
    std::shared_ptr<const core::Picture> originalImage;
    std::shared_ptr<const core::Picture> editedImage;
};

// Hears what the person did in the picker. Held weakly by the picker.
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerDidFinishPicking(ImagePickerController& picker, const PickedMedia& media) = 0;
    // By default the picker closes itself.
    virtual void imagePickerDidCancel(ImagePickerController& picker);
};

} // namespace ui
