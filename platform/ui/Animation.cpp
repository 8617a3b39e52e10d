/*
 * Runs the changes at once and posts the completion to the main run loop after the duration plus
 * the delay, always reporting it finished.
 */
#include "platform/ui/Animation.h"

#include <cmath>

namespace ui {

core::RunLoop::TaskId Animation::animate(double seconds, core::Owner owner, const Changes& changes,
                                         Completion completion)
{
    return animate(seconds, 0, std::move(owner), changes, std::move(completion));
}

core::RunLoop::TaskId Animation::animate(double seconds, double delaySeconds, core::Owner owner,
                                         const Changes& changes, Completion completion)
{
    if (changes) {
        changes();
    }
    // Duration and delay are summed and rounded to whole milliseconds: 0.25 s with a 0.1 s delay
    // gives llround(350.0) = 350.
    const auto total = static_cast<core::Millis>(std::llround((seconds + delaySeconds) * 1000));
    return core::RunLoop::main().postAfter(total, std::move(owner), [completion = std::move(completion)] {
        if (completion) {
            completion(true);
        }
    });
}

} // namespace ui
