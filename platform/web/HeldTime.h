#pragma once

#include <chrono>
#include <deque>

namespace web {

// How long a page has held the app in the app's own functions lately (its
// calls of them, answered on the main thread): past kMost within any
// kWindow the page is over its budget, however short each call was.
class HeldTime {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kMost{2000};
    static constexpr std::chrono::seconds kWindow{60};

    // The app was held for `held` up to `now`. Whether the page is now past
    // its budget.
    bool add(Clock::time_point now, Clock::duration held);
    // What the page held the app for within the window up to `now`.
    [[nodiscard]] Clock::duration within(Clock::time_point now);

private:
    struct Span {
        Clock::time_point at;
        Clock::duration held;
    };
    // Gathered by the second: a page calling without end keeps a minute's worth.
    std::deque<Span> spans_;
};

} // namespace web
