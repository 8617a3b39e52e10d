/*
 * Shows an overlay over a view and hides it at once, after the overlay animation, or after a
 * timer. hiding_ marks an overlay on its way out: overlaysOf and hideAllOf skip such overlays, and
 * isAnyHidingWithin reports them. Each hiding path ends in finishHiding, which takes the overlay
 * out of its superview. The destructor cancels any pending timer or delayed task.
 */
#include "platform/ui/Hud.h"
#include "platform/core/Owner.h"

#include <cmath>

namespace ui {

Hud::Hud(Rect frame) : View(frame)
{
    // Stretches with the view it covers.
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
}

Hud::~Hud()
{
    if (hideTimer_) {
        hideTimer_->invalidate();
    }
    if (hideTask_ != 0) {
        core::RunLoop::main().cancel(hideTask_);
    }
}

std::shared_ptr<Hud> Hud::showOn(View& view, bool animated)
{
    // Sized to the view's bounds so that it covers the whole view.
    auto hud = std::make_shared<Hud>(view.bounds());
    view.addSubview(hud);
    hud->show(animated);
    return hud;
}

std::vector<Hud*> Hud::overlaysOf(const View& view)
{
    std::vector<Hud*> found;
    for (const auto& child : view.subviews()) {
        // Overlays already hiding are left out, so hideAllOf counts only the overlays it newly
        // hides.
        if (auto* hud = dynamic_cast<Hud*>(child.get()); hud && !hud->hiding_) {
            found.push_back(hud);
        }
    }
    return found;
}

int Hud::hideAllOf(const View& view, bool animated)
{
    const auto overlays = overlaysOf(view);
    for (auto* hud : overlays) {
        hud->hide(animated);
    }
    return static_cast<int>(overlays.size());
}

bool Hud::isAnyHidingWithin(const View& view)
{
    for (const auto& child : view.subviews()) {
        if (auto* hud = dynamic_cast<const Hud*>(child.get()); hud && hud->hiding_) {
            return true;
        }
        // Searches the whole subtree depth-first, not just the direct children.
        if (isAnyHidingWithin(*child)) {
            return true;
        }
    }
    return false;
}

void Hud::show(bool)
{
    showing_ = true;
    // Clears the hiding flag so that overlaysOf counts this overlay again.
    hiding_ = false;
    setAlpha(1);
}

void Hud::hide(bool animated)
{
    // A second hide while one is already under way does nothing.
    if (hiding_) {
        return;
    }
    // An explicit hide cancels any pending hideAfterDelay timer.
    if (hideTimer_) {
        hideTimer_->invalidate();
        hideTimer_.reset();
    }
    hiding_ = true;
    if (!animated) {
        finishHiding();
        return;
    }
    // The delayed task is tied to the overlay's weak pointer, and hideTask_ lets the destructor
    // cancel it.
    hideTask_ = core::RunLoop::main().postAfter(kOverlayAnimationMs, weak_from_this(), [this] {
        hideTask_ = 0;
        finishHiding();
    });
}

void Hud::finishHiding()
{
    // Removing the overlay from its superview may drop its last owner, so a local reference keeps
    // it alive until this method returns.
    auto keepAlive = sharedSelf();
    showing_ = false;
    setAlpha(0);
    removeFromSuperview();
}

void Hud::hideAfterDelay(bool animated, double seconds)
{
    if (hideTimer_) {
        hideTimer_->invalidate();
    }
    // 1.5 seconds gives 1500 ms. Each call replaces any earlier timer.
    const auto delay = static_cast<core::Millis>(std::llround(seconds * 1000));
    hideTimer_ =
        core::Timer::scheduled(delay, false, weak_from_this(), [this, animated](core::Timer&) { hide(animated); });
}

Point Hud::boxCenter() const
{
    const Rect b = bounds();
    return {b.midX() + xOffset_, b.midY() + yOffset_};
}

std::string Hud::stateWords() const
{
    // Gives words for the mode, with "hiding" added while the overlay is hiding, such as "spinner
    // hiding".
    std::string words = mode_ == Mode::Indeterminate ? "spinner" : "text";
    if (hiding_) {
        words += " hiding";
    }
    return words;
}

} // namespace ui
