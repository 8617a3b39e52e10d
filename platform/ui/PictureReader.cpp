/*
 * Runs one worker thread that takes jobs in order from a mutex-guarded queue, checks and decodes
 * their bytes, and posts each result to the main run loop. Each job carries a shared Pending that
 * counts it until the posted callback is destroyed. A weak pointer to self_ tells a callback
 * whether the reader is gone.
 */
#include "platform/ui/PictureReader.h"

#include "platform/core/ImageGuard.h"
#include "platform/core/RunLoop.h"

namespace ui {

PictureReader::Pending::Pending(std::shared_ptr<std::atomic<std::size_t>> count) : count_(std::move(count))
{
    ++*count_;
}

PictureReader::Pending::~Pending() { --*count_; }

PictureReader::PictureReader() : self_(std::make_shared<PictureReader*>(this)), worker_([this] { work(); }) {}

PictureReader::~PictureReader()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void PictureReader::read(std::string name, std::string bytes, Read read)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(name), std::move(bytes), std::move(read), std::make_shared<Pending>(pending_)});
    }
    wake_.notify_one();
}

void PictureReader::work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // Stopping wins over queued jobs: jobs left unrun are dropped with the queue, and
            // dropping them ends their Pending.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        const core::Data bytes(job.bytes.begin(), job.bytes.end());
        job.bytes.clear();
        ImagePtr image = core::ImageGuard::refusal(bytes) ? nullptr : Image::fromData(job.name, bytes);
        std::weak_ptr<PictureReader*> alive = self_;
        core::RunLoop::main().post(
            [alive, image = std::move(image), read = std::move(job.read), pending = std::move(job.pending)] {
                // Runs `read` only while self_, and so the reader, still exists.
                if (alive.lock() && read) {
                    read(image);
                }
            });
    }
}

} // namespace ui
