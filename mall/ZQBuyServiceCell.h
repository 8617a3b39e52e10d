#pragma once

#include "api/endpoints/ProductListHttp.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// A product of the mall list, from the layout "ZQBuyServiceCell": its
// picture, name, description, price per year or per item, points rebate
// and the "hot" and "new" tag pictures. Rows are reused, so every label
// and picture is set for each product, also when the product leaves it
// empty.
class ZQBuyServiceCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "BuyServiceCellIdentfier";
    static constexpr double kHeight = 100;

    ZQBuyServiceCell();
    [[nodiscard]] std::string className() const override { return "ZQBuyServiceCell"; }

    void showProduct(const OakProductInfo& product);

    // "¥%.2f元/年" for a yearly product (Category 1), "¥%.2f元" for one
    // priced per item (2), "¥%.2f" for any other.
    [[nodiscard]] static std::string priceText(const OakProductInfo& product);
    // "返积分%.1f%%" while the rebate is above 0, else nothing.
    [[nodiscard]] static std::string rebateText(const core::Value& rebatePercent);

    [[nodiscard]] ui::ImageView* commodImageView() const { return commodImageView_.lock().get(); }
    [[nodiscard]] ui::Label* commodNameLB() const { return commodNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* commodRepresentLB() const { return commodRepresentLB_.lock().get(); }
    [[nodiscard]] ui::Label* priceLB() const { return priceLB_.lock().get(); }
    [[nodiscard]] ui::Label* discountLB() const { return discountLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* hotImage() const { return hotImage_.lock().get(); }
    [[nodiscard]] ui::ImageView* secondImage() const { return secondImage_.lock().get(); }

private:
    // The tag pictures: "list-taghot" then "list-tagnew" for two tags or
    // more, whatever their texts; for one tag its own picture ("热" or
    // "新") alone; none for no tag or a single tag of another text.
    void showTags(const core::Value& tags);

    std::weak_ptr<ui::ImageView> commodImageView_;
    std::weak_ptr<ui::Label> commodNameLB_;
    std::weak_ptr<ui::Label> commodRepresentLB_;
    std::weak_ptr<ui::Label> priceLB_;
    std::weak_ptr<ui::Label> discountLB_;
    std::weak_ptr<ui::ImageView> hotImage_;
    std::weak_ptr<ui::ImageView> secondImage_;
};
