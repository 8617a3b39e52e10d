#include "mall/ZQDargImageView.h"

#include "platform/ui/Touch.h"

#include <algorithm>

ZQDargImageView::ZQDargImageView(ui::Rect frame) : ImageView(frame) { setUserInteractionEnabled(true); }

void ZQDargImageView::touchesBegan(const ui::Touch&)
{
    if (auto* holder = superview()) {
        holder->bringSubviewToFront(this);
    }
}

void ZQDargImageView::touchesMoved(const ui::Touch& touch)
{
    auto* holder = superview();
    if (!holder) {
        return;
    }
    const ui::Point now = touch.locationInView(holder);
    const ui::Point before = touch.previousLocationInView(holder);
    const ui::Rect bounds = holder->bounds();
    const double halfWidth = frame().width() / 2;
    const double halfHeight = frame().height() / 2;
    ui::Point moved{center().x + now.x - before.x, center().y + now.y - before.y};
    // Wholly inside the superview; a view wider than it keeps its left or top edge in.
    moved.x = std::max(bounds.x() + halfWidth, std::min(moved.x, bounds.maxX() - halfWidth));
    moved.y = std::max(bounds.y() + halfHeight, std::min(moved.y, bounds.maxY() - halfHeight));
    setCenter(moved);
}
