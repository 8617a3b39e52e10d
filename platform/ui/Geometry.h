#pragma once

#include <iosfwd>
#include <string>

namespace ui {

// Points are floating, as on the phone. Point and Size have constructors
// so that Point(x, y) reads the same on every compiler (clang 14 has no
// parenthesised aggregate initialisation).
struct Point {
    double x = 0;
    double y = 0;

    constexpr Point() = default;
    constexpr Point(double px, double py) : x(px), y(py) {}
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;

    constexpr Size() = default;
    constexpr Size(double w, double h) : width(w), height(h) {}
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}
    Rect(Point o, Size s) : origin(o), size(s) {}

    [[nodiscard]] double x() const { return origin.x; }
    [[nodiscard]] double y() const { return origin.y; }
    [[nodiscard]] double width() const { return size.width; }
    [[nodiscard]] double height() const { return size.height; }
    [[nodiscard]] double maxX() const { return origin.x + size.width; }
    [[nodiscard]] double maxY() const { return origin.y + size.height; }
    [[nodiscard]] double midX() const { return origin.x + size.width / 2; }
    [[nodiscard]] double midY() const { return origin.y + size.height / 2; }
    [[nodiscard]] Point center() const { return {midX(), midY()}; }
    [[nodiscard]] bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    // Half-open on the far edges, as the platform's hit test.
    [[nodiscard]] bool contains(Point p) const;
    [[nodiscard]] bool intersects(const Rect& other) const;
    [[nodiscard]] Rect insetBy(double dx, double dy) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// The transforms the app uses: a scale (the pop-in of menus and overlays)
// followed by a translation.
struct Transform {
    double scaleX = 1;
    double scaleY = 1;
    double translateX = 0;
    double translateY = 0;

    [[nodiscard]] static Transform identity() { return {}; }
    [[nodiscard]] static Transform scale(double sx, double sy) { return {sx, sy, 0, 0}; }
    [[nodiscard]] static Transform translation(double tx, double ty) { return {1, 1, tx, ty}; }
    [[nodiscard]] bool isIdentity() const { return *this == Transform{}; }
    [[nodiscard]] Point apply(Point p) const { return {p.x * scaleX + translateX, p.y * scaleY + translateY}; }
    [[nodiscard]] Point invert(Point p) const;

    friend bool operator==(const Transform&, const Transform&) = default;
};

// "{{x, y}, {w, h}}" with shortest numbers, for descriptions and messages.
[[nodiscard]] std::string toString(const Rect& rect);
[[nodiscard]] std::string toString(Point point);
[[nodiscard]] std::string toString(Size size);
// Shortest text of a number of points ("12", "12.5").
[[nodiscard]] std::string formatPoints(double value);
// The same texts on streams (test failures print them).
std::ostream& operator<<(std::ostream& out, const Rect& rect);
std::ostream& operator<<(std::ostream& out, Point point);
std::ostream& operator<<(std::ostream& out, Size size);

} // namespace ui
