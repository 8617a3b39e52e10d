/*
 * Gives a picture's description from its pixel size alone, such as "<Picture: {640, 480}>".
 */
#include "platform/core/Picture.h"

namespace core {

std::string Picture::description() const
{
    return "<Picture: {" + std::to_string(pixelWidth()) + ", " + std::to_string(pixelHeight()) + "}>";
}

} // namespace core
