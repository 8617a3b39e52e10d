#pragma once

namespace core {

// How a photo's stored pixels must be turned to stand upright, numbered as
// the JPEG's EXIF orientation tag numbers them (1 = already upright).
enum class Orientation {
    Up = 1,
    UpMirrored = 2,
    Down = 3,
    DownMirrored = 4,
    LeftMirrored = 5,
    Right = 6,
    RightMirrored = 7,
    Left = 8,
};

// The orientation for an EXIF tag value; anything out of range is Up.
[[nodiscard]] Orientation orientationFromExif(int tag);
// Whether the upright photo has width and height swapped against the stored pixels.
[[nodiscard]] bool swapsSides(Orientation orientation);

} // namespace core
