/*
 * Photo test helpers: find the image picker among the presented screens, feed it a photo of a
 * given size in a single colour, and recover the uploaded photo from a recorded multipart request
 * by decoding the first part that has a file name.
 */
#include "tests/account/PhotoSteps.h"

#include <stdexcept>

namespace accounttest {

ui::ImagePickerController* shownPicker(const apptest::AppDriver& app)
{
    // Walks the presented chain in order and returns the first picker found.
    for (auto* screen : app.presentedChain()) {
        if (auto* picker = dynamic_cast<ui::ImagePickerController*>(screen)) {
            return picker;
        }
    }
    return nullptr;
}

void pickPhoto(apptest::AppDriver& app, int width, int height)
{
    auto* picker = shownPicker(app);
    if (!picker) {
        // The exception carries the app's description, so a failing test shows what was on screen.
        throw std::runtime_error("no photo picker shows:\n" + app.describe());
    }
    picker->pickPhoto(core::Photo::filled(width, height, {200, 120, 40, 255}));
    app.settle();
}

const fixture::RecordedItem* filePart(const fixture::RecordedRequest& request)
{
    // Plain form fields have no file name and are skipped; the first file part wins.
    for (const auto& part : request.parts) {
        if (!part.fileName.empty()) {
            return &part;
        }
    }
    return nullptr;
}

std::shared_ptr<core::Photo> uploadedPhoto(const fixture::RecordedRequest& request)
{
    const auto* file = filePart(request);
    if (!file) {
        return nullptr;
    }
    // The part's bytes are copied into core::Data and decoded; the decoder's result is returned as
    // it is.
    return core::Photo::decode(core::Data(file->bytes.begin(), file->bytes.end()));
}

} // namespace accounttest
