#pragma once

#include "platform/core/RunLoop.h"

#include <functional>

namespace ui {

// View animations: the changes take effect at once (nothing is drawn in
// between), and the completion runs on the main run loop once the
// animation's clock time has passed (on the next turn for no time).
// Callers capture what they touch weakly: the completion runs even if the
// screen that started it is gone.
class Animation {
public:
    using Changes = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static core::RunLoop::TaskId animate(double seconds, const Changes& changes, Completion completion = {});
    static core::RunLoop::TaskId animate(double seconds, double delaySeconds, const Changes& changes,
                                         Completion completion = {});
};

} // namespace ui
