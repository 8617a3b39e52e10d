/*
 * A dot pager: each tap steps the page through the clamp in setCurrentPage, and the dots are drawn
 * as text.
 */
#include "shell/PageControl.h"

#include <algorithm>

namespace shellkit {

// Example: with 3 pages, page 5 becomes 2; with no pages, every page becomes 0.
void PageControl::setCurrentPage(int page) { current_ = std::clamp(page, 0, std::max(0, pages_ - 1)); }

bool PageControl::handleTap(ui::Point point)
{
    if (!isEnabled()) {
        return false;
    }
    const int before = current_;
    setCurrentPage(point.x >= bounds().width() / 2 ? current_ + 1 : current_ - 1);
    // At either end the clamp leaves the page as it was, so no change is sent.
    if (current_ != before) {
        sendActionsForControlEvents(ui::ValueChanged);
    }
    return true;
}

std::string PageControl::displayText() const
{
    std::string dots;
    for (int i = 0; i < pages_; ++i) {
        dots += i == current_ ? "●" : "○";
    }
    return dots;
}

} // namespace shellkit
