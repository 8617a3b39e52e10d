#pragma once

#include "platform/ui/LayoutOwner.h"
#include "platform/ui/View.h"

#include <string>

namespace ui::layoutattributes {

// Sets one attribute of a layout line on the view it made; false when the
// view's class takes no such attribute or the value cannot be read.
// Outlets and actions are bound through the owner.
[[nodiscard]] bool apply(const ViewPtr& view, const std::string& key, const std::string& value, LayoutOwner& owner);

} // namespace ui::layoutattributes
