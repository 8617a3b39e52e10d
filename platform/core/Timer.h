#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"

#include <functional>
#include <memory>

namespace core {

// A one-shot or repeating timer on the main run loop. The loop keeps a
// scheduled timer alive until it is invalidated (or a one-shot has fired).
// The first fire comes one interval after scheduling; a repeating timer
// fires every interval after that. Invalidating it, also from inside its
// own callback, stops it for good. A timer whose owner is gone stops at
// its next fire without calling back.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    [[nodiscard]] static std::shared_ptr<Timer> scheduled(Millis interval, bool repeats, Owner owner,
                                                          Callback callback, RunLoop& loop = RunLoop::main());
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void invalidate();
    [[nodiscard]] bool isValid() const { return valid_; }
    [[nodiscard]] Millis interval() const { return interval_; }
    [[nodiscard]] bool repeats() const { return repeats_; }
    // Fires now, out of schedule (as the platform's fire).
    void fire();

private:
    Timer(Millis interval, bool repeats, Owner owner, Callback callback, RunLoop& loop);
    void schedule(Millis due);
    // Calls back while the owner lives; stops for good once it is gone.
    void callBack();

    Millis interval_;
    bool repeats_;
    Owner owner_;
    Callback callback_;
    RunLoop& loop_;
    RunLoop::TaskId pending_ = 0;
    Millis nextDue_ = 0;
    bool valid_ = true;
};

} // namespace core
