/*
 * Keeps the current page within 0..pages-1 (0 when there are no pages), steps it by one page per
 * tap according to the half tapped, and draws one dot per page; the class is registered with
 * layouts during static initialisation.
 */
#include "platform/ui/PageControl.h"

#include "platform/ui/Layout.h"

#include <algorithm>

namespace ui {

namespace {

// Layouts may name the class.
[[maybe_unused]] const bool pageControlInLayouts =
    (ui::Layout::registerClass("PageControl", [] { return std::make_shared<PageControl>(); }), true);

} // namespace

void PageControl::setNumberOfPages(int pages)
{
    pages_ = std::max(pages, 0);
    setCurrentPage(current_);
}

void PageControl::setCurrentPage(int page) { current_ = std::clamp(page, 0, std::max(pages_ - 1, 0)); }

bool PageControl::takesTouches() const { return !hiddenForSinglePage() && Control::takesTouches(); }

bool PageControl::handleTap(Point point)
{
    const int before = current_;
    // At either end the clamp gives back the same page, so nothing is sent; e.g. with 3 pages on
    // page 2, a right tap asks for 3, which clamps to 2.
    setCurrentPage(point.x >= bounds().midX() ? current_ + 1 : current_ - 1);
    if (current_ != before) {
        sendActionsForControlEvents(ValueChanged);
    }
    return true;
}

std::string PageControl::displayText() const
{
    if (hiddenForSinglePage()) {
        return {};
    }
    std::string dots;
    for (int i = 0; i < pages_; ++i) {
        dots += i == current_ ? "●" : "○";
    }
    return dots;
}

} // namespace ui
