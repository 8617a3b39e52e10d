#pragma once

#include "platform/ui/Control.h"

#include <functional>
#include <memory>

// Callbacks that reach a screen's operation only while the screen lives:
// request callbacks, timers, alert buttons and control actions all hold
// the screen weakly.
namespace WeakAction {

template <typename Screen, typename... Args>
[[nodiscard]] std::function<void(Args...)> whileAlive(const std::shared_ptr<Screen>& screen,
                                                      void (Screen::*action)(Args...))
{
    std::weak_ptr<Screen> weak = screen;
    return [weak, action](Args... args) {
        if (auto alive = weak.lock()) {
            ((*alive).*action)(args...);
        }
    };
}

// The control's events run the screen's operation.
template <typename Screen>
void addAction(ui::Control& control, const std::shared_ptr<Screen>& screen, void (Screen::*action)(),
               unsigned events = ui::TouchUpInside)
{
    auto run = whileAlive(screen, action);
    control.addTarget(
        screen, [run = std::move(run)](ui::Control&) { run(); }, events);
}

} // namespace WeakAction
