/*
 * A single-threaded event loop with three kinds of work. Posted tasks sit in a mutex-guarded queue
 * that any thread may add to. Delayed tasks are ordered by due time, then posting order. Watched
 * descriptors are waited on with poll(). post and quit write an eventfd that poll always waits on,
 * so a sleeping loop wakes. Each turn of runUntilIdle runs all posted tasks, polls the watches
 * once without waiting, then fires due delayed tasks one at a time, running posted tasks after
 * each. Under a VirtualClock, delayed tasks fire only through advanceVirtual; watch ticks always
 * follow real steady time.
 */
#include "platform/core/RunLoop.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sysexits.h>
#include <unistd.h>
#include <vector>

namespace core {

namespace {

// Real time, whatever clock the loop keeps: a watch's ticks follow it.
Millis realNow() { return SteadyClock().now(); }

} // namespace

// The eventfd is non-blocking, so draining it in pollWatches never stalls when its counter is
// already zero.
RunLoop::RunLoop() : clock_(std::make_shared<SteadyClock>()), wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    // Without it a task posted from another thread would wake nothing: no
    // answer, page or typed line would ever be handled. The program stops,
    // as one the operating system refused what it needs.
    if (wakeFd_ < 0) {
        const std::string reason = std::strerror(errno);
        Log::line("the run loop cannot make its wake-up descriptor (eventfd: " + reason + "); the program stops");
        (void)std::fflush(nullptr);
        // _Exit runs no destructors or atexit handlers, so the log is flushed by hand first.
        std::_Exit(EX_OSERR);
    }
}

RunLoop::~RunLoop()
{
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
    }
}

RunLoop& RunLoop::main()
{
    // A function-local static, made on the first call; C++ makes its initialisation thread-safe.
    static RunLoop loop;
    return loop;
}

void RunLoop::setClock(std::shared_ptr<Clock> clock)
{
    if (!clock) {
        clock = std::make_shared<SteadyClock>();
    }
    // An old virtual clock is detached only when it still points at this loop, so a clock that has
    // since moved to another loop keeps its link.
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
        // The lock covers only the push; the wake write needs none, and the eventfd adds up
        // several writes into one count.
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
    }
    const std::uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
}

RunLoop::TaskId RunLoop::postAfter(Millis delay, Owner owner, Task task)
{
    std::lock_guard lock(mutex_);
    // A negative delay is clamped to 0. The sequence number makes keys unique and keeps equal due
    // times in posting order: two postAfter(0) calls at time 100 give {100,1} and {100,2}, which
    // fire in that order.
    const Key key{clock_->now() + (delay > 0 ? delay : 0), nextSeq_++};
    const TaskId id = key.seq;
    delayed_.emplace(key, Delayed{id, whileAlive(std::move(owner), std::move(task))});
    delayedById_.emplace(id, key);
    return id;
}

void RunLoop::cancel(TaskId id)
{
    std::lock_guard lock(mutex_);
    // An unknown id, or the id of a task that already fired, is ignored, because fireOneDueAt
    // erases the index entry.
    auto it = delayedById_.find(id);
    if (it == delayedById_.end()) {
        return;
    }
    delayed_.erase(it->second);
    delayedById_.erase(it);
}

RunLoop::WatchId RunLoop::watch(int fd, short events, Millis tickMs, Owner owner, WatchHandler handler)
{
    const WatchId id = nextWatch_++;
    // The first tick falls one tickMs after now in real time. nextTick is unused when tickMs is 0
    // or less.
    watches_.emplace(id,
                     Watch{fd, events, tickMs, realNow() + tickMs, whileAlive(std::move(owner), std::move(handler))});
    return id;
}

void RunLoop::setWatchedEvents(WatchId id, short events)
{
    if (auto it = watches_.find(id); it != watches_.end()) {
        // Takes effect at the next poll; events 0 keeps the watch's ticks but stops polling its
        // descriptor.
        it->second.events = events;
    }
}

void RunLoop::unwatch(WatchId id) { watches_.erase(id); }

std::size_t RunLoop::pollWatches(Millis waitMs)
{
    // The wake descriptor always sits at index 0, so fds[i] belongs to the watch ids[i - 1].
    std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}};
    std::vector<WatchId> ids;
    Millis wait = waitMs;
    const Millis now = realNow();
    for (const auto& [id, watch] : watches_) {
        if (watch.tickMs > 0) {
            const Millis untilTick = std::max<Millis>(watch.nextTick - now, 0);
            // The wait shrinks to the nearest tick, and a -1 (no bound) is replaced by it: with
            // waitMs -1 and ticks due in 300 and 50 ms, poll waits 50.
            wait = wait < 0 ? untilTick : std::min(wait, untilTick);
        }
        if (watch.events != 0 && watch.fd >= 0) {
            fds.push_back({watch.fd, watch.events, 0});
            ids.push_back(id);
        }
    }
    // The wait is capped at 60 s, so a 90000 ms wait polls for 60000 and the caller loops again.
    const int timeout = wait < 0 ? -1 : static_cast<int>(std::min<Millis>(wait, 60000));
    if (::poll(fds.data(), fds.size(), timeout) < 0) {
        // EINTR or any other poll failure calls no handler.
        return 0; // interrupted: the caller looks again
    }
    if (fds.front().revents != 0) {
        // One read resets the eventfd counter to zero, however many posts wrote to it.
        std::uint64_t count = 0;
        (void)!::read(wakeFd_, &count, sizeof count);
    }
    // Kept in WatchId order, so ready watches are called in the order they were created.
    std::map<WatchId, short> ready;
    for (std::size_t i = 1; i < fds.size(); ++i) {
        if (fds[i].revents != 0) {
            ready[ids[i - 1]] = fds[i].revents;
        }
    }
    const Millis after = realNow();
    for (const auto& [id, watch] : watches_) {
        if (watch.tickMs > 0 && watch.nextTick <= after) {
            // try_emplace keeps the revents of a watch that is both ready and due for a tick, so
            // its handler gets those events, not 0.
            ready.try_emplace(id, 0);
        }
    }
    std::size_t called = 0;
    for (const auto& [id, events] : ready) {
        auto it = watches_.find(id); // an earlier handler may have ended it
        if (it == watches_.end()) {
            continue;
        }
        if (it->second.tickMs > 0) {
            // The next tick counts from now, not from the missed one: with tickMs 100 and a call
            // at 350, the next comes at 450, and no ticks are caught up.
            it->second.nextTick = after + it->second.tickMs;
        }
        // A copy: the handler may end its own watch.
        const WatchHandler handler = it->second.handler;
        handler(events);
        ++called;
    }
    return called;
}

Millis RunLoop::sleepBound() const
{
    Millis bound = -1;
    {
        std::lock_guard lock(mutex_);
        if (!clock_->isVirtual() && !delayed_.empty()) {
            // With a virtual clock, delayed tasks do not bound the sleep, since their time moves
            // only through advanceVirtual. An overdue task gives 0.
            bound = std::max<Millis>(delayed_.begin()->first.due - clock_->now(), 0);
        }
    }
    const Millis now = realNow();
    for (const auto& [id, watch] : watches_) {
        if (watch.tickMs > 0) {
            const Millis untilTick = std::max<Millis>(watch.nextTick - now, 0);
            bound = bound < 0 ? untilTick : std::min(bound, untilTick);
        }
    }
    return bound;
}

bool RunLoop::runOnePosted()
{
    Task task;
    {
        std::lock_guard lock(mutex_);
        if (posted_.empty()) {
            return false;
        }
        // The task is moved out under the lock and run after it is released, so the task can post
        // without a deadlock; what it posts joins the back of the queue.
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
        // The node is removed before the task runs, so cancel on its own id during the task does
        // nothing, and a task the run adds is seen on the next call.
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
    if (!watches_.empty()) {
        // Once a turn: a page that keeps its socket busy does not hold the loop.
        count += pollWatches(0);
        while (runOnePosted()) {
            ++count;
        }
    }
    if (!clock_->isVirtual()) {
        // now() is read again for each task, so a delayed task that schedules another with delay 0
        // sees it fire in this same call.
        while (fireOneDueAt(clock_->now())) {
            ++count;
            while (runOnePosted()) {
                ++count;
            }
        }
    }
    return count;
}

// Steps the clock to each due time in order and never moves it back. With now 0, tasks at 10 and
// 30 and target 20, the task at 10 runs with now 10; 30 is past the target, so the loop stops and
// now becomes 20.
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
        {
            std::lock_guard lock(mutex_);
            // New posts skip the wait and go straight to another turn.
            if (!posted_.empty()) {
                continue;
            }
        }
        // duration_cast truncates, so 0.7 ms left gives 0; the extra millisecond keeps poll from
        // returning at once over and over before the deadline.
        Millis wait = duration_cast<milliseconds>(deadline - now).count() + 1;
        if (const Millis bound = sleepBound(); bound >= 0) {
            wait = std::min(wait, bound);
        }
        (void)pollWatches(wait);
    }
}

void RunLoop::run()
{
    {
        std::lock_guard lock(mutex_);
        // Cleared at the start, so a quit() before run() does not end the new run.
        quit_ = false;
    }
    for (;;) {
        runUntilIdle();
        {
            std::lock_guard lock(mutex_);
            // Checked after each turn, so a task that calls quit ends the loop once the turn is
            // done.
            if (quit_) {
                return;
            }
            if (!posted_.empty()) {
                continue;
            }
        }
        (void)pollWatches(sleepBound());
    }
}

void RunLoop::quit()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    // Wakes a run() that is sleeping in poll so that it sees quit_.
    const std::uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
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
        // The clock and nextSeq_ are kept, so ids given out before the reset never match new
        // tasks.
        posted.swap(posted_);
        delayed.swap(delayed_);
        delayedById_.clear();
    }
    std::map<WatchId, Watch> watches;
    watches.swap(watches_);
    // The tasks are destroyed here, outside the lock, since they may own
    // objects whose destruction posts again.
}

} // namespace core
