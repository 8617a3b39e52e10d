/*
 * Formats an index path for messages: {1, 4} gives "[1, 4]".
 */
#include "platform/ui/IndexPath.h"

namespace ui {

std::string toString(IndexPath path)
{
    return "[" + std::to_string(path.section) + ", " + std::to_string(path.row) + "]";
}

} // namespace ui
