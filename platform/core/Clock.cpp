/*
 * Gives real time from the standard steady and system clocks, and virtual time that moves only
 * through advance.
 */
#include "platform/core/Clock.h"

#include "platform/core/RunLoop.h"

#include <chrono>

namespace core {

Millis SteadyClock::now() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double SteadyClock::wallSeconds() const
{
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

VirtualClock::VirtualClock(double wallStartSeconds) : wallStart_(wallStartSeconds) {}

double VirtualClock::wallSeconds() const { return wallStart_ + static_cast<double>(now_) / 1000.0; }

void VirtualClock::advance(Millis ms)
{
    // Negative steps count as zero; the attached loop fires what falls due up to the target before
    // the clock settles there.
    const Millis target = now_ + (ms > 0 ? ms : 0);
    if (loop_) {
        loop_->advanceVirtual(*this, target);
    }
    now_ = target;
}

} // namespace core
