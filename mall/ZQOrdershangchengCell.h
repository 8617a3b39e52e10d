/*
 * Holds each view from the cell's layout only weakly. Every accessor locks its pointer and returns
 * a raw pointer, which is null when the outlet was never filled or its view is gone. The
 * constructor names all eight outlets before the layout is loaded, so the accessors are only
 * meaningful after construction. kIdentifier is the name the cell is made and reused under, and
 * kHeight is the height of its row.
 */
#pragma once

#include "api/endpoints/ZQOrderListHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// A mall order in the order list, from the layout "ZQOrdershangchengCell":
// its number and state, the product's picture, name and chosen property,
// the price, the points rebate and the time.
class ZQOrdershangchengCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    // The reuse identifier passed to TableViewCell by the constructor.
    static constexpr const char* kIdentifier = "ZQOrdershangchengCell";
    static constexpr double kHeight = 130;

    ZQOrdershangchengCell();
    [[nodiscard]] std::string className() const override { return "ZQOrdershangchengCell"; }

    void showOrder(const OrderListData& order);

    // The returned pointer does not keep the view alive; do not store it beyond the current call.
    [[nodiscard]] ui::Label* instimeLB() const { return instimeLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* listImg() const { return listImg_.lock().get(); }
    [[nodiscard]] ui::Label* rebatePercentLB() const { return rebatePercentLB_.lock().get(); }
    [[nodiscard]] ui::Label* businessIDLB() const { return businessIDLB_.lock().get(); }
    [[nodiscard]] ui::Label* priceLB() const { return priceLB_.lock().get(); }
    [[nodiscard]] ui::Button* statusBtn() const { return statusBtn_.lock().get(); }
    [[nodiscard]] ui::Label* nameLB() const { return nameLB_.lock().get(); }
    [[nodiscard]] ui::Label* propertyNameLB() const { return propertyNameLB_.lock().get(); }

private:
    // Weak, so the cell itself owns none of these views.
    std::weak_ptr<ui::Label> instimeLB_;
    std::weak_ptr<ui::ImageView> listImg_;
    std::weak_ptr<ui::Label> rebatePercentLB_;
    std::weak_ptr<ui::Label> businessIDLB_;
    std::weak_ptr<ui::Label> priceLB_;
    std::weak_ptr<ui::Button> statusBtn_;
    std::weak_ptr<ui::Label> nameLB_;
    std::weak_ptr<ui::Label> propertyNameLB_;
};
