/*
 * Ties the spinner's visibility to whether it animates and to hidesWhenStopped.
 */
#include "platform/ui/ActivityIndicatorView.h"

namespace ui {

ActivityIndicatorView::ActivityIndicatorView(Style style) : style_(style)
{
    // WhiteLarge is 37 by 37, the others 20 by 20.
    const double side = style == Style::WhiteLarge ? 37 : 20;
    setFrame({0, 0, side, side});
    setHidden(true);
}

void ActivityIndicatorView::startAnimating()
{
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating()
{
    animating_ = false;
    if (hidesWhenStopped_) {
        setHidden(true);
    }
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    hidesWhenStopped_ = hides;
    // While spinning the new setting waits for stopAnimating(); while stopped it applies at once,
    // showing or hiding the view.
    if (!animating_) {
        setHidden(hides);
    }
}

} // namespace ui
