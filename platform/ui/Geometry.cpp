/*
 * Provides the rectangle tests, the inverse of a transform, and the shortest number text that
 * every description relies on.
 */
#include "platform/ui/Geometry.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace ui {

bool Rect::contains(Point p) const
{
    // The far edges are excluded, so {0,0,10,10} contains the point 9.9,0 but not 10,0.
    return p.x >= origin.x && p.y >= origin.y && p.x < maxX() && p.y < maxY();
}

bool Rect::intersects(const Rect& other) const
{
    // Rectangles that only touch along an edge do not intersect.
    return origin.x < other.maxX() && other.origin.x < maxX() && origin.y < other.maxY() && other.origin.y < maxY();
}

Rect Rect::insetBy(double dx, double dy) const
{
    // Insets both sides, so a width of 100 inset by 10 gives 80. Large insets give negative sizes,
    // which isEmpty reports as empty.
    return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
}

Point Transform::invert(Point p) const
{
    // A zero scale is treated as 1, so the inversion then only removes the translation instead of
    // dividing by zero.
    const double sx = scaleX != 0 ? scaleX : 1;
    const double sy = scaleY != 0 ? scaleY : 1;
    return {(p.x - translateX) / sx, (p.y - translateY) / sy};
}

std::string formatPoints(double value)
{
    // Near-integers print without a fraction, so 12.0000000001 gives "12". Other values use four
    // significant digits, so 12.3456 gives "12.35".
    if (std::abs(value - std::round(value)) < 1e-9) {
        return std::to_string(static_cast<long long>(std::llround(value)));
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", value);
    return buffer;
}

std::string toString(Point point) { return "{" + formatPoints(point.x) + ", " + formatPoints(point.y) + "}"; }

std::string toString(Size size) { return "{" + formatPoints(size.width) + ", " + formatPoints(size.height) + "}"; }

std::string toString(const Rect& rect) { return "{" + toString(rect.origin) + ", " + toString(rect.size) + "}"; }

std::ostream& operator<<(std::ostream& out, const Rect& rect) { return out << toString(rect); }
std::ostream& operator<<(std::ostream& out, Point point) { return out << toString(point); }
std::ostream& operator<<(std::ostream& out, Size size) { return out << toString(size); }

} // namespace ui
