/*
 * Records drawing calls as DrawStep entries instead of painting them, and prints them one per
 * line. Path steps store their points. Fill and stroke capture the colour set at that moment, so
 * later colour changes leave earlier steps unchanged.
 */
#include "platform/ui/DrawContext.h"

namespace ui {

namespace {

std::string pointText(Point p) { return formatPoints(p.x) + "," + formatPoints(p.y); }

} // namespace

void DrawContext::moveTo(Point p) { steps_.push_back({DrawStep::Kind::MoveTo, {p}, {}, 1}); }

void DrawContext::lineTo(Point p) { steps_.push_back({DrawStep::Kind::LineTo, {p}, {}, 1}); }

void DrawContext::curveTo(Point control1, Point control2, Point end)
{
    steps_.push_back({DrawStep::Kind::CurveTo, {control1, control2, end}, {}, 1});
}

void DrawContext::closePath() { steps_.push_back({DrawStep::Kind::Close, {}, {}, 1}); }

void DrawContext::addRect(Rect rect)
{
    // A rect is kept as its origin and far corner, so {10,20,30,40} is stored as 10,20 and 40,60.
    steps_.push_back({DrawStep::Kind::AddRect, {rect.origin, {rect.maxX(), rect.maxY()}}, {}, 1});
}

// A fill always records a line width of 1, whatever width is set.
void DrawContext::fillPath() { steps_.push_back({DrawStep::Kind::Fill, {}, fill_, 1}); }

void DrawContext::strokePath() { steps_.push_back({DrawStep::Kind::Stroke, {}, stroke_, lineWidth_}); }

std::string DrawContext::description() const
{
    // Indexed by Kind, so this order must match the enum's order.
    static const char* const names[] = {"move", "line", "curve", "close", "rect", "fill", "stroke"};
    std::string text;
    for (const auto& step : steps_) {
        text += names[static_cast<int>(step.kind)];
        for (const auto& p : step.points) {
            text += " " + pointText(p);
        }
        if (step.kind == DrawStep::Kind::Fill || step.kind == DrawStep::Kind::Stroke) {
            // Only fill and stroke add a colour, and a stroke's width is not printed.
            text += " " + step.color.description();
        }
        text += "\n";
    }
    return text;
}

} // namespace ui
