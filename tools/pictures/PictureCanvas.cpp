/*
 * Draws shapes into an RGBA bitmap using signed distances. For each pixel centre, distance() gives
 * how far the point lies outside the shape, in points. draw() turns that into pixels and then into
 * a coverage between 0 and 1, and blend() lays the shape's colour over what the pixel already
 * holds, weighted by that coverage. Each draw() visits the whole bitmap, so shapes stack in call
 * order and later ones cover earlier ones.
 */
#include "tools/pictures/PictureCanvas.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// The radius is cut to half the smaller side, so an oversized radius turns a box into a pill or a
// disc. dx and dy are measured from the box shrunk by the radius. For a 16-point box with radius
// 3, the centre gives dx = 0 - 5 = -5, which is inside.
double roundedBoxDistance(const Shape& s, double x, double y)
{
    const double radius = std::min({s.radius, s.w / 2, s.h / 2});
    const double dx = std::abs(x - (s.x + s.w / 2)) - (s.w / 2 - radius);
    const double dy = std::abs(y - (s.y + s.h / 2)) - (s.h / 2 - radius);
    const double outside = std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
    return outside + std::min(std::max(dx, dy), 0.0) - radius;
}

// For a line, w and h hold the end point. t is the point's projection onto the segment, kept
// between 0 and 1, so beyond either end the distance is to that end; this is what gives the round
// ends. A zero-length line measures from its start point, which draws a disc.
double segmentDistance(const Shape& s, double x, double y)
{
    const double vx = s.w - s.x;
    const double vy = s.h - s.y;
    const double length2 = vx * vx + vy * vy;
    const double t = length2 == 0 ? 0 : std::clamp(((x - s.x) * vx + (y - s.y) * vy) / length2, 0.0, 1.0);
    return std::hypot(x - (s.x + t * vx), y - (s.y + t * vy));
}

} // namespace

PictureCanvas::PictureCanvas(double width, double height, double scale) : scale_(scale)
{
    bitmap_.width = static_cast<int>(std::lround(width * scale));
    bitmap_.height = static_cast<int>(std::lround(height * scale));
    // Four bytes a pixel, all zero, so the canvas starts fully transparent.
    bitmap_.rgba.assign(static_cast<std::size_t>(bitmap_.width) * static_cast<std::size_t>(bitmap_.height) * 4, 0);
}

double PictureCanvas::distance(const Shape& s, double x, double y)
{
    switch (s.kind) {
    case Shape::Kind::Fill:
        // The distance is always -1, so at scale 2, d is -2 and every pixel gets full coverage.
        return -1;
    case Shape::Kind::Box:
        return roundedBoxDistance(s, x, y);
    case Shape::Kind::Frame:
        return std::abs(roundedBoxDistance(s, x, y)) - s.width / 2;
    case Shape::Kind::Disc:
        return std::hypot(x - s.x, y - s.y) - s.radius;
    case Shape::Kind::Ring:
        return std::abs(std::hypot(x - s.x, y - s.y) - s.radius) - s.width / 2;
    case Shape::Kind::Line:
        return segmentDistance(s, x, y) - s.width / 2;
    }
    return 1;
}

void PictureCanvas::draw(const Shape& shape)
{
    for (int py = 0; py < bitmap_.height; ++py) {
        for (int px = 0; px < bitmap_.width; ++px) {
            // The pixel's centre, in points; coverage falls off over one pixel.
            const double d = distance(shape, (px + 0.5) / scale_, (py + 0.5) / scale_) * scale_;
            // At the edge, d = 0 gives 0.5 coverage. Half a pixel inside gives full coverage, and
            // half a pixel outside gives none.
            const double coverage = std::clamp(0.5 - d, 0.0, 1.0);
            if (coverage > 0) {
                blend(px, py, shape.colour, coverage);
            }
        }
    }
}

void PictureCanvas::blend(int px, int py, const Colour& colour, double coverage)
{
    const std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(bitmap_.width) +
                            static_cast<std::size_t>(px)) * 4;
    auto* pixel = &bitmap_.rgba[at];
    // Source over destination, on straight (not premultiplied) colours.
    const double sa = colour.a / 255.0 * coverage;
    const double da = pixel[3] / 255.0;
    // With white at coverage 0.5 over an empty pixel: sa = 0.5, da = 0, oa = 0.5, the colour stays
    // 255 and alpha becomes lround(127.5) = 128. Because colours are straight, soft edges are not
    // darkened.
    const double oa = sa + da * (1 - sa);
    // oa is zero only when sa and da are both zero. Returning here avoids dividing by zero.
    if (oa <= 0) {
        return;
    }
    const std::uint8_t source[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) {
        const double mixed = (source[c] * sa + pixel[c] * da * (1 - sa)) / oa;
        pixel[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0, 255.0)));
    }
    pixel[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
}

} // namespace pictures
