#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Owner.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace core {

// The main queue: every screen, callback, timer and notification runs here.
// Other threads hand work over with post(), which is safe from any thread;
// everything else is for the main thread only. The loop also watches
// descriptors (a socket to another process): it waits for them in poll()
// along with its own work, and calls back when one is ready.
class RunLoop {
public:
    using Task = std::function<void()>;
    using TaskId = std::uint64_t;
    // A watched descriptor is ready for `events` (POLLIN, POLLOUT, POLLHUP...),
    // or 0 when the watch's tick came.
    using WatchHandler = std::function<void(short events)>;
    using WatchId = std::uint64_t;

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The process's main run loop.
    [[nodiscard]] static RunLoop& main();

    // Installs the clock (the steady clock by default). Tests install a
    // VirtualClock; the loop keeps it alive.
    void setClock(std::shared_ptr<Clock> clock);
    [[nodiscard]] Clock& clock() const { return *clock_; }
    [[nodiscard]] Millis now() const { return clock_->now(); }

    // Runs the task soon, in order of posting. Safe from any thread.
    void post(Task task);
    // Runs the task once `delay` has passed on the clock, unless its owner
    // is gone by then. Main thread only.
    TaskId postAfter(Millis delay, Owner owner, Task task);
    void cancel(TaskId id);

    // Calls `handler` on this loop whenever `fd` is ready for one of
    // `events` (it must read or write what is ready, without blocking), and
    // with 0 every `tickMs` of real time when `tickMs` is above 0, whatever
    // the clock: a watch's own deadlines are real time. Each turn of the
    // loop calls a ready watch once. Main thread only.
    WatchId watch(int fd, short events, Millis tickMs, Owner owner, WatchHandler handler);
    void setWatchedEvents(WatchId id, short events);
    void unwatch(WatchId id);
    [[nodiscard]] std::size_t watchCount() const { return watches_.size(); }

    // Runs posted tasks until none is left (does not wait for delayed ones).
    // Returns how many ran.
    std::size_t runUntilIdle();
    // Runs posted tasks and, on the real clock, due delayed ones, waiting
    // for work until the condition holds or `timeout` has passed on the
    // real steady clock. With a virtual clock it never moves time: it waits
    // only for work posted from other threads. Returns the condition's value.
    bool runUntil(const std::function<bool()>& condition, Millis timeout);
    // Runs everything until `quit()` is called (the program's main loop).
    void run();
    void quit();

    // Number of delayed tasks still waiting (for reports at the end of tests).
    [[nodiscard]] std::size_t pendingDelayedCount() const;
    // Drops every posted and delayed task and every watch (between tests).
    void reset();

private:
    friend class VirtualClock;
    struct Key {
        Millis due;
        std::uint64_t seq;
        bool operator<(const Key& other) const { return due != other.due ? due < other.due : seq < other.seq; }
    };
    struct Delayed {
        TaskId id;
        Task task;
    };

    struct Watch {
        int fd;
        short events;
        Millis tickMs;
        Millis nextTick;
        WatchHandler handler;
    };

    bool runOnePosted();
    bool fireOneDueAt(Millis upTo);
    void advanceVirtual(VirtualClock& clock, Millis target);
    // Waits in poll() for posted work, a watched descriptor or a watch's
    // tick, at most `waitMs` (-1: no bound), and calls back the watches that
    // are ready; how many were.
    std::size_t pollWatches(Millis waitMs);
    // How long the loop may sleep before a delayed task or a tick falls due (-1: no bound).
    [[nodiscard]] Millis sleepBound() const;

    std::shared_ptr<Clock> clock_;
    mutable std::mutex mutex_;
    std::deque<Task> posted_;
    std::map<Key, Delayed> delayed_;
    std::map<TaskId, Key> delayedById_;
    std::uint64_t nextSeq_ = 1;
    bool quit_ = false;
    // Written by post() so that a loop waiting in poll() wakes.
    int wakeFd_ = -1;
    std::map<WatchId, Watch> watches_;
    WatchId nextWatch_ = 1;
};

} // namespace core
