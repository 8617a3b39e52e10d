/*
 * Converts EXIF tag values, treating anything outside 1 to 8 as upright, and tells which
 * orientations swap width and height.
 */
#include "platform/core/Orientation.h"

namespace core {

Orientation orientationFromExif(int tag)
{
    if (tag < 1 || tag > 8) {
        return Orientation::Up;
    }
    return static_cast<Orientation>(tag);
}

bool swapsSides(Orientation orientation)
{
    return static_cast<int>(orientation) >= static_cast<int>(Orientation::LeftMirrored);
}

} // namespace core
