#include "platform/web/PageProcessPool.h"

#include "platform/core/RunLoop.h"
#include "platform/web/PageProcess.h"

#include <algorithm>
#include <cerrno>
#include <sys/wait.h>

namespace web {

namespace {

PageProcessPool* currentPool = nullptr;

// A process handed between threads in a copyable task.
using Boxed = std::shared_ptr<std::unique_ptr<PageProcess>>;

} // namespace

PageProcessPool::PageProcessPool() : self_(std::make_shared<PageProcessPool*>(this)), worker_([this] { work(); })
{
    currentPool = this;
}

PageProcessPool::~PageProcessPool()
{
    if (currentPool == this) {
        currentPool = nullptr;
    }
    self_.reset();
    waiting_.clear();
    spare_.reset();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

PageProcessPool* PageProcessPool::current() { return currentPool; }

void PageProcessPool::prepare(const PageLimits& limits, const ScriptLimits& scriptLimits)
{
    const Bounds bounds{limits, scriptLimits};
    if (spare_ && spareBounds_ == bounds && spare_->isRunning()) {
        return;
    }
    const auto startingNow = std::count(starting_.begin(), starting_.end(), bounds);
    const auto asked = std::count_if(waiting_.begin(), waiting_.end(),
                                     [&bounds](const Waiting& waiting) { return waiting.bounds == bounds; });
    if (startingNow > asked) {
        return; // one on its way is left over for the next page
    }
    spare_.reset();
    startOnWorker(bounds);
}

void PageProcessPool::take(const PageLimits& limits, const ScriptLimits& scriptLimits, core::Owner owner, Taken taken)
{
    const Bounds bounds{limits, scriptLimits};
    if (spare_ && spareBounds_ == bounds && spare_->isRunning()) {
        const Boxed box = std::make_shared<std::unique_ptr<PageProcess>>(std::move(spare_));
        core::RunLoop::main().post(
            core::whileAlive(std::move(owner), [box, taken = std::move(taken)] { taken(std::move(*box)); }));
        prepare(limits, scriptLimits);
        return;
    }
    const auto startingNow = std::count(starting_.begin(), starting_.end(), bounds);
    const auto asked = std::count_if(waiting_.begin(), waiting_.end(),
                                     [&bounds](const Waiting& waiting) { return waiting.bounds == bounds; });
    waiting_.push_back({bounds, std::move(owner), std::move(taken)});
    if (startingNow <= asked) {
        startOnWorker(bounds);
    }
}

std::unique_ptr<PageProcess> PageProcessPool::takeNow(const PageLimits& limits, const ScriptLimits& scriptLimits)
{
    const Bounds bounds{limits, scriptLimits};
    std::unique_ptr<PageProcess> process;
    if (spare_ && spareBounds_ == bounds && spare_->isRunning()) {
        process = std::move(spare_);
    } else {
        process = std::make_unique<PageProcess>(limits, scriptLimits);
    }
    prepare(limits, scriptLimits);
    return process;
}

void PageProcessPool::startOnWorker(const Bounds& bounds)
{
    starting_.push_back(bounds);
    runOnWorker([bounds, weak = std::weak_ptr<PageProcessPool*>(self_)] {
        const Boxed box = std::make_shared<std::unique_ptr<PageProcess>>(
            std::make_unique<PageProcess>(bounds.limits, bounds.scriptLimits));
        core::RunLoop::main().post([weak, bounds, box] {
            if (const auto self = weak.lock()) {
                (*self)->started(bounds, std::move(*box));
            }
        });
    });
}

void PageProcessPool::started(const Bounds& bounds, std::unique_ptr<PageProcess> process)
{
    if (const auto it = std::find(starting_.begin(), starting_.end(), bounds); it != starting_.end()) {
        starting_.erase(it);
    }
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->bounds != bounds || !it->owner.alive()) {
            continue;
        }
        const Waiting waiting = std::move(*it);
        waiting_.erase(it);
        waiting.owner.run([&] { waiting.taken(std::move(process)); });
        prepare(bounds.limits, bounds.scriptLimits);
        return;
    }
    // Pages that stopped waiting are forgotten.
    std::erase_if(waiting_, [](const Waiting& waiting) { return !waiting.owner.alive(); });
    if (!spare_) {
        spare_ = std::move(process);
        spareBounds_ = bounds;
    }
}

void PageProcessPool::reap(pid_t pid)
{
    runOnWorker([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    });
}

std::size_t PageProcessPool::workerBacklog() const
{
    std::lock_guard lock(mutex_);
    return jobs_.size() + busy_;
}

void PageProcessPool::runOnWorker(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void PageProcessPool::work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return; // stopping, with every process collected
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
        }
        job();
        std::lock_guard lock(mutex_);
        --busy_;
    }
}

} // namespace web
