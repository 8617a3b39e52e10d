#pragma once

#include "platform/core/StbCodec.h"

#include <cstdint>

namespace pictures {

// A colour with its opacity, 0 to 255 each.
struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// One figure of a picture, in points. A line has round ends; a box and a
// frame have rounded corners of `radius`; a ring and a frame are drawn
// `width` thick about their edge.
struct Shape {
    enum class Kind { Fill, Box, Frame, Disc, Ring, Line };
    Kind kind = Kind::Fill;
    double x = 0;      // box and frame: left; disc and ring: centre; line: start
    double y = 0;
    double w = 0;      // box and frame: size; line: end point
    double h = 0;
    double radius = 0; // box and frame: corner; disc and ring: radius
    double width = 0;  // frame, ring and line: thickness
    Colour colour;
};

// A picture being drawn: `scale` pixels a point, transparent until drawn
// on. Edges are smoothed over one pixel.
class PictureCanvas {
public:
    PictureCanvas(double width, double height, double scale);

    void draw(const Shape& shape);
    [[nodiscard]] const core::Bitmap& bitmap() const { return bitmap_; }

private:
    // How far (in points) the point lies outside the shape; negative inside.
    [[nodiscard]] static double distance(const Shape& shape, double x, double y);
    void blend(int px, int py, const Colour& colour, double coverage);

    double scale_;
    core::Bitmap bitmap_;
};

} // namespace pictures
