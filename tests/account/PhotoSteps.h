#pragma once

#include "platform/core/Photo.h"
#include "platform/ui/ImagePickerController.h"
#include "tests/service/RecordedRequest.h"
#include "tests/support/AppDriver.h"

#include <memory>
#include <string>

namespace accounttest {

// The photo picker shown over the app, or null.
[[nodiscard]] ui::ImagePickerController* shownPicker(const apptest::AppDriver& app);
// The member picks a photo of that size in the photo picker shown, and
// the picker's closing ends.
void pickPhoto(apptest::AppDriver& app, int width, int height);
// The file part of a multipart request, or null.
[[nodiscard]] const fixture::RecordedItem* filePart(const fixture::RecordedRequest& request);
// The photo the request uploaded, decoded from its file part; null when none.
[[nodiscard]] std::shared_ptr<core::Photo> uploadedPhoto(const fixture::RecordedRequest& request);

} // namespace accounttest
