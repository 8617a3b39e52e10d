#pragma once

#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"

#include <functional>
#include <memory>

namespace ui {

// Clock time of an animated transition (push, pop, present, dismiss).
inline constexpr core::Millis kTransitionDurationMs = 350;

// One running transition of a screen: the finishing step runs after the
// transition's clock time when animated, at once otherwise. While an
// animated one runs the application ignores touches. A new transition
// finishes the running one first. Held by the screen it belongs to; the
// delayed step does nothing once that screen is gone.
class Transition {
public:
    Transition() = default;
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    void start(bool animated, core::Owner owner, std::function<void()> finish);
    // Runs the pending finishing step now (nothing when none is pending).
    void finishNow();
    [[nodiscard]] bool isRunning() const { return static_cast<bool>(finish_); }

private:
    void release();

    std::function<void()> finish_;
    core::RunLoop::TaskId task_ = 0;
    bool ignoring_ = false;
};

} // namespace ui
