/*
 * Drags the view with one finger. touchesBegan records where the finger lands, in the view's own
 * coordinates, and raises the view above its siblings. Each touchesMoved then shifts the centre by
 * how far the finger now lies from that hold, and clamps the centre so the frame stays within the
 * superview's bounds. activityBadge builds a ready-made instance.
 */
#include "mall/ZQDargImageView.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "shell/ZQUtils.h"

#include <algorithm>

ZQDargImageView::ZQDargImageView(ui::Rect frame) : ImageView(frame) { setUserInteractionEnabled(true); }

ui::Rect ZQDargImageView::activityBadgeFrame()
{
    // The frame comes from ZQUtils' screen size, for example 375 by 667 gives x 275 and y 407, so
    // the 98-point square ends 2 points short of the right edge.
    return ui::Rect(ZQUtils::GetScreeWidth() - 100, ZQUtils::GetScreeHeight() - 260, 98, 98);
}

std::shared_ptr<ZQDargImageView> ZQDargImageView::activityBadge(std::function<void()> tapped)
{
    auto badge = std::make_shared<ZQDargImageView>(activityBadgeFrame());
    badge->setImage(ui::Image::named("12activity"));
    badge->setAccessibilityLabel("活动");
    badge->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([tapped = std::move(tapped)](ui::GestureRecognizer&) { tapped(); }));
    return badge;
}

void ZQDargImageView::touchesBegan(const ui::Touch& touch)
{
    // The hold stays the same for the whole drag, and each move measures against it.
    startPoint_ = touch.locationInView(this);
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
    const ui::Point now = touch.locationInView(this);
    const ui::Rect bounds = holder->bounds();
    const double halfWidth = frame().width() / 2;
    const double halfHeight = frame().height() / 2;
    // Centre (100,100) with hold (10,10) and the finger now at (15,12) gives (105,102). Once the
    // view moves under the finger, the finger again sits at the hold, so each step moves only the
    // new offset.
    ui::Point moved{center().x + now.x - startPoint_.x, center().y + now.y - startPoint_.y};
    // Wholly inside the superview; a view wider than it keeps its left or top edge in.
    moved.x = std::max(bounds.x() + halfWidth, std::min(moved.x, bounds.maxX() - halfWidth));
    moved.y = std::max(bounds.y() + halfHeight, std::min(moved.y, bounds.maxY() - halfHeight));
    setCenter(moved);
}
