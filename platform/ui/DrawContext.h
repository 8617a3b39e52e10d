#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <string>
#include <vector>

namespace ui {

// One recorded drawing step of a view's drawRect.
struct DrawStep {
    enum class Kind { MoveTo, LineTo, CurveTo, Close, AddRect, Fill, Stroke };
    Kind kind;
    std::vector<Point> points; // CurveTo: control 1, control 2, end; AddRect: origin, far corner
    Color color;               // Fill and Stroke: the colour in force
    double lineWidth = 1;      // Stroke
    friend bool operator==(const DrawStep&, const DrawStep&) = default;
};

// What a view's drawing hook draws with. Nothing is rasterised: the steps
// are recorded so that drawn shapes can be checked.
class DrawContext {
public:
    void setFillColor(Color color) { fill_ = color; }
    void setStrokeColor(Color color) { stroke_ = color; }
    void setLineWidth(double width) { lineWidth_ = width; }

    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point control1, Point control2, Point end);
    void closePath();
    void addRect(Rect rect);
    void fillPath();
    void strokePath();

    [[nodiscard]] const std::vector<DrawStep>& steps() const { return steps_; }
    // One line per step ("move 0,10", "curve 96,10 100,0 100,0", "fill white").
    [[nodiscard]] std::string description() const;

private:
    std::vector<DrawStep> steps_;
    Color fill_ = Color::black();
    Color stroke_ = Color::black();
    double lineWidth_ = 1;
};

} // namespace ui
