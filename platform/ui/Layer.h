#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {

class View;

// The geometry and border of a view, with the platform's layer semantics:
// the frame is derived from bounds, position, anchor point and transform,
// so changing the anchor point keeps the position and moves the frame.
class Layer {
public:
    explicit Layer(View& view) : view_(view) {}
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    [[nodiscard]] Rect bounds() const { return bounds_; }
    void setBounds(Rect bounds);
    [[nodiscard]] Point position() const { return position_; }
    void setPosition(Point position);
    [[nodiscard]] Point anchorPoint() const { return anchor_; }
    void setAnchorPoint(Point anchor);
    [[nodiscard]] Transform transform() const { return transform_; }
    void setTransform(Transform transform);

    // The frame in the superview's coordinates.
    [[nodiscard]] Rect frame() const;
    void setFrame(Rect frame);
    // A point of the layer's own coordinates in its superlayer's, and back.
    [[nodiscard]] Point toSuper(Point local) const;
    [[nodiscard]] Point fromSuper(Point outer) const;

    [[nodiscard]] double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    [[nodiscard]] double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { borderWidth_ = width; }
    [[nodiscard]] Color borderColor() const { return borderColor_; }
    void setBorderColor(Color color) { borderColor_ = color; }
    [[nodiscard]] bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { masksToBounds_ = masks; }

private:
    void sizeMayHaveChanged(Size oldSize);

    View& view_;
    Rect bounds_;
    Point position_;
    Point anchor_{0.5, 0.5};
    Transform transform_;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    bool masksToBounds_ = false;
};

} // namespace ui
