/*
 * The default cancel closes the picker, animated; an override must close it itself.
 */
#include "platform/ui/ImagePickerControllerDelegate.h"

#include "platform/ui/ImagePickerController.h"

namespace ui {

void ImagePickerControllerDelegate::imagePickerDidCancel(ImagePickerController& picker)
{
    picker.dismissViewControllerAnimated(true);
}

} // namespace ui
