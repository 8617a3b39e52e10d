#include "platform/core/RunLoop.h"

#include <chrono>

namespace core {

RunLoop::RunLoop() : clock_(std::make_shared<SteadyClock>()) {}

RunLoop::~RunLoop() = default;

RunLoop& RunLoop::main()
{
    static RunLoop loop;
    return loop;
}

void RunLoop::setClock(std::shared_ptr<Clock> clock)
{
    if (!clock) {
        clock = std::make_shared<SteadyClock>();
    }
    if (auto* old = dynamic_cast<VirtualClock*>(clock_.get()); old && old->loop_ == this) {
        old->loop_ = nullptr;
    }
    if (auto* virt = dynamic_cast<VirtualClock*>(clock.get())) {
        virt->attach(this);
    }
    clock_ = std::move(clock);
}

void RunLoop::post(Task task)
{
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
    }
    wake_.notify_all();
}

RunLoop::TaskId RunLoop::postAfter(Millis delay, Owner owner, Task task)
{
    std::lock_guard lock(mutex_);
    const Key key{clock_->now() + (delay > 0 ? delay : 0), nextSeq_++};
    const TaskId id = key.seq;
    delayed_.emplace(key, Delayed{id, whileAlive(std::move(owner), std::move(task))});
    delayedById_.emplace(id, key);
    return id;
}

void RunLoop::cancel(TaskId id)
{
    std::lock_guard lock(mutex_);
    auto it = delayedById_.find(id);
    if (it == delayedById_.end()) {
        return;
    }
    delayed_.erase(it->second);
    delayedById_.erase(it);
}

bool RunLoop::runOnePosted()
{
    Task task;
    {
        std::lock_guard lock(mutex_);
        if (posted_.empty()) {
            return false;
        }
        task = std::move(posted_.front());
        posted_.pop_front();
    }
    task();
    return true;
}

bool RunLoop::fireOneDueAt(Millis upTo)
{
    Task task;
    {
        std::lock_guard lock(mutex_);
        if (delayed_.empty() || delayed_.begin()->first.due > upTo) {
            return false;
        }
        auto node = delayed_.extract(delayed_.begin());
        delayedById_.erase(node.mapped().id);
        task = std::move(node.mapped().task);
    }
    task();
    return true;
}

std::size_t RunLoop::runUntilIdle()
{
    std::size_t count = 0;
    while (runOnePosted()) {
        ++count;
    }
    if (!clock_->isVirtual()) {
        while (fireOneDueAt(clock_->now())) {
            ++count;
            while (runOnePosted()) {
                ++count;
            }
        }
    }
    return count;
}

void RunLoop::advanceVirtual(VirtualClock& clock, Millis target)
{
    runUntilIdle();
    for (;;) {
        Millis due = 0;
        {
            std::lock_guard lock(mutex_);
            if (delayed_.empty() || delayed_.begin()->first.due > target) {
                break;
            }
            due = delayed_.begin()->first.due;
        }
        if (due > clock.now_) {
            clock.now_ = due;
        }
        fireOneDueAt(due);
        runUntilIdle();
    }
    clock.now_ = target;
    runUntilIdle();
}

bool RunLoop::runUntil(const std::function<bool()>& condition, Millis timeout)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeout);
    for (;;) {
        runUntilIdle();
        if (condition()) {
            return true;
        }
        const auto now = steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        auto wakeAt = deadline;
        std::unique_lock lock(mutex_);
        if (!clock_->isVirtual() && !delayed_.empty()) {
            const Millis wait = delayed_.begin()->first.due - clock_->now();
            wakeAt = std::min(wakeAt, now + milliseconds(wait > 0 ? wait : 0));
        }
        wake_.wait_until(lock, wakeAt, [this] { return !posted_.empty(); });
    }
}

void RunLoop::run()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = false;
    }
    for (;;) {
        runUntilIdle();
        std::unique_lock lock(mutex_);
        if (quit_) {
            return;
        }
        if (!posted_.empty()) {
            continue;
        }
        if (!clock_->isVirtual() && !delayed_.empty()) {
            const Millis wait = delayed_.begin()->first.due - clock_->now();
            wake_.wait_for(lock, std::chrono::milliseconds(wait > 0 ? wait : 0),
                           [this] { return !posted_.empty() || quit_; });
        } else {
            wake_.wait(lock, [this] { return !posted_.empty() || quit_; });
        }
    }
}

void RunLoop::quit()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
}

std::size_t RunLoop::pendingDelayedCount() const
{
    std::lock_guard lock(mutex_);
    return delayed_.size();
}

void RunLoop::reset()
{
    std::deque<Task> posted;
    std::map<Key, Delayed> delayed;
    {
        std::lock_guard lock(mutex_);
        posted.swap(posted_);
        delayed.swap(delayed_);
        delayedById_.clear();
    }
    // The tasks are destroyed here, outside the lock, since they may own
    // objects whose destruction posts again.
}

} // namespace core
