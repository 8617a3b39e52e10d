#pragma once

#include "platform/ui/View.h"

namespace ui {

// Replaces the subview a view keeps in `slot` (a table's header view, a
// cell's accessory view): the old one leaves the parent, the new one, if
// any, is added to it.
void replaceSubview(View& parent, ViewPtr& slot, ViewPtr replacement);

} // namespace ui
