/*
 * Decides whether a gesture may begin and then runs its action. A disabled recognizer never acts,
 * and a delegate that has gone away counts as agreeing.
 */
#include "platform/ui/GestureRecognizer.h"

namespace ui {

bool GestureRecognizerDelegate::gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }

GestureRecognizer::GestureRecognizer(Action action) : action_(std::move(action)) {}

bool GestureRecognizer::shouldBegin()
{
    if (!enabled_) {
        return false;
    }
    auto delegate = delegate_.lock();
    return !delegate || delegate->gestureRecognizerShouldBegin(*this);
}

bool GestureRecognizer::recognize()
{
    if (!shouldBegin()) {
        return false;
    }
    // Copied so that the action may replace itself through setAction while it runs.
    auto action = action_;
    if (action) {
        action(*this);
    }
    // Returns true even when no action is set, as long as the gesture may begin.
    return true;
}

} // namespace ui
