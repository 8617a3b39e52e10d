#pragma once

#include "platform/ui/Image.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace ui {

// Reads pictures' bytes on a worker thread of its own, so that no picture
// holds the main thread: whether the image reader may be handed them
// (core::ImageGuard) and the size they declare. What it read comes back on
// the main run loop.
class PictureReader {
public:
    // The picture, or null when the bytes are no PNG or JPEG picture or one
    // the image reader would misread.
    using Read = std::function<void(ImagePtr image)>;

    PictureReader();
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    // Reads the bytes as the picture named `name`; `read` runs on the main
    // run loop, in order of asking, unless the reader is gone by then.
    void read(std::string name, std::string bytes, Read read);
    // Pictures asked for whose answer has not run (or been dropped) yet.
    [[nodiscard]] std::size_t pendingCount() const { return *pending_; }

private:
    // Counts a picture as pending from its asking until its answer has run
    // on the main run loop or has been dropped unrun.
    class Pending {
    public:
        explicit Pending(std::shared_ptr<std::atomic<std::size_t>> count);
        ~Pending();
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;

    private:
        std::shared_ptr<std::atomic<std::size_t>> count_;
    };

    struct Job {
        std::string name;
        std::string bytes;
        Read read;
        std::shared_ptr<Pending> pending;
    };

    void work();

    std::shared_ptr<std::atomic<std::size_t>> pending_ = std::make_shared<std::atomic<std::size_t>>(0);
    // What lives while the reader does: an answer coming back finds it gone.
    std::shared_ptr<PictureReader*> self_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace ui
