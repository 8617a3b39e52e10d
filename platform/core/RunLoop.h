#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Owner.h"

#include <condition_variable>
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
// everything else is for the main thread only.
class RunLoop {
public:
    using Task = std::function<void()>;
    using TaskId = std::uint64_t;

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
    // Drops every posted and delayed task (between tests).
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

    bool runOnePosted();
    bool fireOneDueAt(Millis upTo);
    void advanceVirtual(VirtualClock& clock, Millis target);

    std::shared_ptr<Clock> clock_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> posted_;
    std::map<Key, Delayed> delayed_;
    std::map<TaskId, Key> delayedById_;
    std::uint64_t nextSeq_ = 1;
    bool quit_ = false;
};

} // namespace core
