/*
 * Swaps the view in a slot: the old one leaves its superview, the slot takes the replacement, and
 * a non-null replacement joins the parent.
 */
#include "platform/ui/SubviewSlot.h"

namespace ui {

void replaceSubview(View& parent, ViewPtr& slot, ViewPtr replacement)
{
    if (slot) {
        slot->removeFromSuperview();
    }
    slot = std::move(replacement);
    if (slot) {
        parent.addSubview(slot);
    }
}

} // namespace ui
