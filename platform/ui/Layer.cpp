/*
 * Stores bounds, position, anchor and a scale-and-translate transform, and derives the frame and
 * point conversions from them. Any change to the bounds size, through setBounds or setFrame, is
 * reported to the owning view.
 */
#include "platform/ui/Layer.h"

#include "platform/ui/View.h"

namespace ui {

void Layer::sizeMayHaveChanged(Size oldSize)
{
    if (oldSize != bounds_.size) {
        view_.boundsSizeChanged(oldSize);
    }
}

void Layer::setBounds(Rect bounds)
{
    const Size old = bounds_.size;
    bounds_ = bounds;
    sizeMayHaveChanged(old);
}

void Layer::setPosition(Point position) { position_ = position; }

void Layer::setAnchorPoint(Point anchor) { anchor_ = anchor; }

void Layer::setTransform(Transform transform) { transform_ = transform; }

Rect Layer::frame() const
{
    // The frame's size is the bounds size scaled, and its origin is position plus translation
    // minus the anchor's share of that size: bounds 100 wide, scale 2, anchor 0.5 and position 300
    // give x 200 and width 200.
    const double w = bounds_.size.width * transform_.scaleX;
    const double h = bounds_.size.height * transform_.scaleY;
    return {position_.x + transform_.translateX - anchor_.x * w, position_.y + transform_.translateY - anchor_.y * h,
            w, h};
}

void Layer::setFrame(Rect frame)
{
    // Inverts frame(): the bounds size is the frame size over the scale, and the position is
    // solved so that frame() gives back this origin; a zero scale divides as 1.
    const double sx = transform_.scaleX != 0 ? transform_.scaleX : 1;
    const double sy = transform_.scaleY != 0 ? transform_.scaleY : 1;
    const Size old = bounds_.size;
    bounds_.size = {frame.size.width / sx, frame.size.height / sy};
    position_ = {frame.origin.x + anchor_.x * frame.size.width - transform_.translateX,
                 frame.origin.y + anchor_.y * frame.size.height - transform_.translateY};
    sizeMayHaveChanged(old);
}

Point Layer::toSuper(Point local) const
{
    // Measures the point from the anchor inside the bounds, then scales it and translates it
    // around the position; fromSuper undoes these steps in reverse.
    const Point fromAnchor{local.x - bounds_.origin.x - anchor_.x * bounds_.size.width,
                           local.y - bounds_.origin.y - anchor_.y * bounds_.size.height};
    return {position_.x + transform_.translateX + fromAnchor.x * transform_.scaleX,
            position_.y + transform_.translateY + fromAnchor.y * transform_.scaleY};
}

Point Layer::fromSuper(Point outer) const
{
    const double sx = transform_.scaleX != 0 ? transform_.scaleX : 1;
    const double sy = transform_.scaleY != 0 ? transform_.scaleY : 1;
    const Point fromAnchor{(outer.x - position_.x - transform_.translateX) / sx,
                           (outer.y - position_.y - transform_.translateY) / sy};
    return {fromAnchor.x + bounds_.origin.x + anchor_.x * bounds_.size.width,
            fromAnchor.y + bounds_.origin.y + anchor_.y * bounds_.size.height};
}

} // namespace ui
