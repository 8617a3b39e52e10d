#pragma once

#include "platform/core/WorkerThread.h"
#include "platform/ui/Image.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

// Checks downloaded pictures' bytes on a worker thread (core::WorkerThread),
// so that no picture holds the main thread: whether the image reader may
// be handed them (core::ImageGuard) and, when it may, the size they declare.
// The picture comes back on the main run loop.
class PictureCheck {
public:
    // The picture, or null when the bytes are no PNG or JPEG picture or one
    // the image reader would misread.
    using Checked = std::function<void(ImagePtr image)>;
    // The check itself failed (why): nothing is known of the bytes.
    using Failed = core::WorkerThread::Failed;

    PictureCheck() = default;
    ~PictureCheck();
    PictureCheck(const PictureCheck&) = delete;
    PictureCheck& operator=(const PictureCheck&) = delete;

    // Checks the bytes as the picture named `name`; `checked`, or `failed`
    // when the check failed, runs on the main run loop, in order of asking,
    // unless the check is gone by then.
    void check(std::string name, std::string bytes, Checked checked, Failed failed);

private:
    // What lives while the check does: an answer coming back finds it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    core::WorkerThread worker_;
};

} // namespace ui
