#pragma once

#include "platform/core/Owner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <functional>

#include <memory>
#include <string>

// One own add-on item on the quote list and the quote detail, from the
// layout "ZQPriceDetailCell": name and price, description, the insurer's
// cover it takes the place of with that cover's price struck through, and
// its box, with the wider `bigBtn` over the box taking the taps.
class ZQPriceDetailCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    using ClickHandler = std::function<void(ZQPriceDetailCell& cell)>;

    static constexpr const char* kIdentifier = "ZQPriceDetailCellIdentfier";
    static constexpr double kHeight = 70;

    explicit ZQPriceDetailCell(std::string reuseIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQPriceDetailCell"; }

    // Registers the row in the table under the identifier; a tap on a
    // row's `bigBtn` runs `clicked` with the row while `owner` lives.
    static void registerIn(ui::TableView& table, const std::string& identifier, core::Owner owner,
                           ClickHandler clicked);

    // The item: `coverPrice` is the price of the insurer's cover named
    // `coverName` that the item replaces.
    void show(const std::string& name, const std::string& price, const std::string& description,
              const std::string& coverName, const std::string& coverPrice, bool chosen);

    [[nodiscard]] ui::Label* upLeftLB() const { return upLeftLB_.lock().get(); }
    [[nodiscard]] ui::Label* upRightLB() const { return upRightLB_.lock().get(); }
    [[nodiscard]] ui::Label* downLeftLB() const { return downLeftLB_.lock().get(); }
    [[nodiscard]] ui::Label* downRightLB() const { return downRightLB_.lock().get(); }
    [[nodiscard]] ui::Button* selectBtn() const { return selectBtn_.lock().get(); }
    [[nodiscard]] ui::Button* bigBtn() const { return bigBtn_.lock().get(); }

private:
    std::weak_ptr<ui::Label> upLeftLB_;
    std::weak_ptr<ui::Label> upRightLB_;
    std::weak_ptr<ui::Label> downLeftLB_;
    std::weak_ptr<ui::Label> downRightLB_;
    std::weak_ptr<ui::Button> selectBtn_;
    std::weak_ptr<ui::Button> bigBtn_;
};
