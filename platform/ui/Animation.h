#pragma once

#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"

#include <functional>

namespace ui {

// View animations: the changes take effect at once (nothing is drawn in
// between), and the completion runs on the main run loop once the
// animation's clock time has passed (on the next turn for no time). The
// completion belongs to `owner` (the screen or view that started the
// animation): once the owner is gone it does nothing, so it may capture
// `this` of its owner.
class Animation {
public:
    using Changes = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static core::RunLoop::TaskId animate(double seconds, core::Owner owner, const Changes& changes,
                                         Completion completion = {});
    static core::RunLoop::TaskId animate(double seconds, double delaySeconds, core::Owner owner,
                                         const Changes& changes, Completion completion = {});
};

} // namespace ui
