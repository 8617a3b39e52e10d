/*
 * Splits the bar's width into one equal slot per item, both for finding the item under a tap and
 * for where a finger taps an item. It passes the tapped index to the onTap_ handler.
 */
#include "platform/ui/TabBar.h"

namespace ui {

TabBar::TabBar() { setAutoresizingMask(FlexibleWidth | FlexibleTopMargin); }

int TabBar::indexAt(Point point) const
{
    if (items_.empty() || !bounds().contains(point)) {
        return -1;
    }
    const double slot = bounds().width() / static_cast<double>(items_.size());
    // At width 375 with 5 items each slot is 75 wide, so x 160 gives item 2.
    const int index = static_cast<int>(point.x / slot);
    return index < static_cast<int>(items_.size()) ? index : -1;
}

Point TabBar::centerOfItem(int index) const
{
    const double slot = items_.empty() ? 0 : bounds().width() / static_cast<double>(items_.size());
    return {slot * (index + 0.5), bounds().height() / 2};
}

bool TabBar::handleTap(Point point)
{
    const int index = indexAt(point);
    // With no handler set, a tap is not handled, even on an item.
    if (index < 0 || !onTap_) {
        return false;
    }
    // A copy, so the handler stays alive even if it replaces onTap_ while it runs.
    auto handler = onTap_;
    handler(index);
    return true;
}

} // namespace ui
