#include "platform/core/Timer.h"

namespace core {

std::shared_ptr<Timer> Timer::scheduled(Millis interval, bool repeats, Callback callback, RunLoop& loop)
{
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(callback), loop));
    timer->schedule(loop.now() + timer->interval_);
    return timer;
}

Timer::Timer(Millis interval, bool repeats, Callback callback, RunLoop& loop)
    : interval_(interval > 0 ? interval : 1), repeats_(repeats), callback_(std::move(callback)), loop_(loop)
{
}

Timer::~Timer() = default;

void Timer::schedule(Millis due)
{
    nextDue_ = due;
    auto self = shared_from_this();
    pending_ = loop_.postAfter(due - loop_.now(), [self] {
        self->pending_ = 0;
        if (!self->valid_) {
            return;
        }
        if (self->repeats_) {
            self->schedule(self->nextDue_ + self->interval_);
        } else {
            self->valid_ = false;
        }
        // Keep the callback alive while it runs, even if it invalidates us.
        auto callback = self->callback_;
        callback(*self);
        if (!self->valid_) {
            self->callback_ = nullptr;
        }
    });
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
    if (!repeats_) {
        invalidate();
    }
    auto callback = callback_;
    if (callback) {
        callback(*this);
    }
}

} // namespace core
