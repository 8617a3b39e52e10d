#pragma once

#include "platform/core/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

// The product of a mall order being paid, from the layout "ZQOrderCell":
// its picture, name, chosen property, yearly price and points rebate.
class ZQOrderCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQOrderCell";
    static constexpr double kHeight = 90;

    // What the row shows, taken from the order as its opener handed it.
    struct Product {
        std::string listImg;
        std::string name;
        std::string propertyName;
        std::string price;
        core::Value rebatePercent;
    };

    ZQOrderCell();
    [[nodiscard]] std::string className() const override { return "ZQOrderCell"; }

    void showProduct(const Product& product);

    // "返积分:5.0%" for a rebate of 1 or more (read as an integer); none below.
    [[nodiscard]] static std::optional<std::string> rebateText(const core::Value& rebatePercent);

    [[nodiscard]] ui::ImageView* goodsImage() const { return goodsImage_.lock().get(); }
    [[nodiscard]] ui::Label* goodsNameLB() const { return goodsNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* goodsDetailLB() const { return goodsDetailLB_.lock().get(); }
    [[nodiscard]] ui::Label* goodsMoneyLB() const { return goodsMoneyLB_.lock().get(); }
    [[nodiscard]] ui::Label* rebateLB() const { return rebateLB_.lock().get(); }

private:
    std::weak_ptr<ui::ImageView> goodsImage_;
    std::weak_ptr<ui::Label> goodsNameLB_;
    std::weak_ptr<ui::Label> goodsDetailLB_;
    std::weak_ptr<ui::Label> goodsMoneyLB_;
    std::weak_ptr<ui::Label> rebateLB_;
};
