/*
 * Moves the scroll view by setting its bounds origin, which serves as the content offset, and
 * tells the delegate after each move. Drags clamp the offset into the content; swipes then also
 * snap horizontally to a page when paging is on.
 */
#include "shell/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace shellkit {

ScrollView::ScrollView(ui::Rect frame) : ui::View(frame) {}

void ScrollView::setContentOffset(ui::Point offset, bool)
{
    ui::Rect b = bounds();
    b.origin = offset;
    setBounds(b);
    if (const auto delegate = delegate_.lock()) {
        delegate->scrollViewDidScroll(*this);
    }
}

void ScrollView::dragTo(ui::Point offset)
{
    const double maxX = std::max(0.0, contentSize_.width - bounds().width());
    const double maxY = std::max(0.0, contentSize_.height - bounds().height());
    setContentOffset({std::clamp(offset.x, 0.0, maxX), std::clamp(offset.y, 0.0, maxY)});
}

void ScrollView::swipeTo(ui::Point offset)
{
    // With paging on, the delegate hears twice: once at the dragged offset and once at the settled
    // one.
    dragTo(offset);
    if (!pagingEnabled || bounds().width() <= 0) {
        return;
    }
    const double maxX = std::max(0.0, contentSize_.width - bounds().width());
    // A page is one bounds width: with width 320, x 500 gives 1.5625, which rounds to page 2 at
    // offset 640, then is capped at the last full page.
    const double page = std::round(contentOffset().x / bounds().width());
    setContentOffset({std::min(page * bounds().width(), maxX), contentOffset().y});
}

} // namespace shellkit
