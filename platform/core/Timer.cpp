/*
 * Builds timers that call back on a run loop, one-shot or repeating. `scheduled` creates the timer
 * under a `shared_ptr` and posts its first task, and each posted task holds the timer alive until
 * it runs. A repeating timer posts its next task before calling back, so an `invalidate` from
 * inside the callback cancels that next task. `fire` and the posted task both go through
 * `callBack`, which asks the owner to run the callback and invalidates the timer when it does not.
 */
#include "platform/core/Timer.h"

namespace core {

std::shared_ptr<Timer> Timer::scheduled(Millis interval, bool repeats, Owner owner, Callback callback, RunLoop& loop)
{
    // The constructor is private, so `make_shared` cannot reach it; the timer must be owned by a
    // `shared_ptr` before `schedule` calls `shared_from_this`.
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(owner), std::move(callback), loop));
    timer->schedule(loop.now() + timer->interval_);
    return timer;
}

Timer::Timer(Millis interval, bool repeats, Owner owner, Callback callback, RunLoop& loop)
    : interval_(interval > 0 ? interval : 1), repeats_(repeats), owner_(std::move(owner)),
      callback_(std::move(callback)), loop_(loop)
{
}

Timer::~Timer() = default;

void Timer::schedule(Millis due)
{
    nextDue_ = due;
    // The loop keeps the timer alive while it is scheduled; the owner is
    // asked when it fires.
    auto self = shared_from_this();
    pending_ = loop_.postAfter(due - loop_.now(), Owner::none(), [self] {
        self->pending_ = 0;
        if (!self->valid_) {
            return;
        }
        if (self->repeats_) {
            // The next due time counts from the last due time, not from when the task ran: with
            // interval 100 and first due 1100, a run at 1130 still posts for 1200.
            self->schedule(self->nextDue_ + self->interval_);
        } else {
            self->valid_ = false;
        }
        self->callBack();
        if (!self->valid_) {
            // Dropping the callback once the timer is stopped releases whatever it captured.
            self->callback_ = nullptr;
        }
    });
}

void Timer::callBack()
{
    // Keep the callback alive while it runs, even if it invalidates us.
    auto callback = callback_;
    const bool ran = owner_.run([&] {
        if (callback) {
            callback(*this);
        }
    });
    // When `owner_.run` reports it did not run, the timer stops for good.
    if (!ran) {
        invalidate();
    }
}

void Timer::invalidate()
{
    if (!valid_) {
        return;
    }
    valid_ = false;
    if (pending_ != 0) {
        loop_.cancel(pending_);
        pending_ = 0;
    }
}

void Timer::fire()
{
    if (!valid_) {
        return;
    }
    // A one-shot is invalidated before calling back, which cancels its pending task, so it cannot
    // fire a second time; a repeating timer keeps its schedule.
    if (!repeats_) {
        invalidate();
    }
    callBack();
}

} // namespace core
