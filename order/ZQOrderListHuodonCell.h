#pragma once

#include "order/ZQOrderListCell.h"

// An insurance order of an activity in the order list, from the layout
// "ZQOrderListHuodonCell": the order's card with the activity's text and
// price, its struck price in the darker grey.
class ZQOrderListHuodonCell : public ZQOrderListCell {
public:
    static constexpr const char* kIdentifier = "ZQOrderListHuodonCell";
    static constexpr double kHeight = 180;

    ZQOrderListHuodonCell();
    [[nodiscard]] std::string className() const override { return "ZQOrderListHuodonCell"; }

    void showOrder(const OrderListData& order) override;

    [[nodiscard]] ui::Label* activityTextLB() const { return activityTextLB_.lock().get(); }
    [[nodiscard]] ui::Label* ActivityPriceLB() const { return ActivityPriceLB_.lock().get(); }

private:
    std::weak_ptr<ui::Label> activityTextLB_;
    std::weak_ptr<ui::Label> ActivityPriceLB_;
};
