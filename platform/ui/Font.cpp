/*
 * Describes a font as "bold" or "system" followed by its size, such as "bold 18".
 */
#include "platform/ui/Font.h"

#include "platform/ui/Geometry.h"

namespace ui {

std::string Font::description() const { return std::string(bold ? "bold " : "system ") + formatPoints(size); }

} // namespace ui
