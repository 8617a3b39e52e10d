#pragma once

#include "platform/core/Orientation.h"
#include "platform/core/Value.h"

namespace core {

// Reads the orientation tag from a JPEG's EXIF block (the APP1 segment
// "Exif"). Only the markers before the image data are walked; a file
// without the tag, or one that is not a JPEG, is upright.
class ExifReader {
public:
    [[nodiscard]] static Orientation orientation(const Data& jpeg);
};

} // namespace core
