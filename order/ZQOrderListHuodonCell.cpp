/*
 * The activity order card. It binds its two activity labels before the shared outlets and the
 * layout load, then shows the order like the base card plus the activity's price and text. Both
 * labels are emptied when the order has no activity.
 */
#include "order/ZQOrderListHuodonCell.h"

ZQOrderListHuodonCell::ZQOrderListHuodonCell() : ZQOrderListCell(kIdentifier, Unloaded{})
{
    outlet("activityTextLB", activityTextLB_);
    outlet("ActivityPriceLB", ActivityPriceLB_);
    loadCell("ZQOrderListHuodonCell");
}

void ZQOrderListHuodonCell::showOrder(const OrderListData& order)
{
    showTags(order);
    showFields(order);
    const auto activity = order.Activity();
    ActivityPriceLB()->setText(activity ? activity->ActivityPrice().text() : std::string());
    activityTextLB()->setText(activity ? activity->ActivityText().text() : std::string());
    showPrice(order, ui::Color::rgb(103, 103, 103));
    showStateAndRebate(order);
}
