/*
 * Keeps held time in spans of about a second, adding a call to the last span when it started less
 * than a second earlier, and sums the spans younger than kWindow.
 */
#include "platform/web/HeldTime.h"

namespace web {

bool HeldTime::add(Clock::time_point now, Clock::duration held)
{
    if (!spans_.empty() && now - spans_.back().at < std::chrono::seconds(1)) {
        spans_.back().held += held;
    } else {
        spans_.push_back({now, held});
    }
    // The test is strictly greater, so exactly 2000 ms is still within budget.
    return within(now) > kMost;
}

HeldTime::Clock::duration HeldTime::within(Clock::time_point now)
{
    while (!spans_.empty() && now - spans_.front().at >= kWindow) {
        spans_.pop_front();
    }
    Clock::duration total{0};
    for (const auto& span : spans_) {
        total += span.held;
    }
    return total;
}

} // namespace web
