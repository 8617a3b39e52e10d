#pragma once

#include "api/endpoints/ZQOrderListHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

// An insurance order in the order list, from the layout "ZQOrderListCell":
// its number and state, the owner and plate, the insurance, up to three
// tags, the price (struck through when the order says so), the points
// rebate and the time. The cell shows what one row holds and nothing of a
// row shown before it.
class ZQOrderListCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQOrderListCell";
    static constexpr double kHeight = 150;

    explicit ZQOrderListCell(std::string reuseIdentifier = kIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQOrderListCell"; }

    virtual void showOrder(const OrderListData& order);

    // The state button of an order in the list: its state's text and
    // colour, or no title for a state outside 1 to 5.
    static void showState(ui::Button& button, const core::Value& status);
    // "返积分:N%" for a rebate of at least 1 per cent, else none.
    [[nodiscard]] static std::optional<std::string> rebateText(const core::Value& rebatePercent);

    [[nodiscard]] ui::Label* orderIdLB() const { return orderIdLB_.lock().get(); }
    [[nodiscard]] ui::Label* orderUserNameLB() const { return orderUserNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* orderCarIDLB() const { return orderCarIDLB_.lock().get(); }
    [[nodiscard]] ui::Label* orderInsureLB() const { return orderInsureLB_.lock().get(); }
    [[nodiscard]] ui::Label* orderMoneyLB() const { return orderMoneyLB_.lock().get(); }
    [[nodiscard]] ui::Label* orderTimeLB() const { return orderTimeLB_.lock().get(); }
    [[nodiscard]] ui::Button* orderStateBtn() const { return orderStateBtn_.lock().get(); }
    [[nodiscard]] ui::Label* fanliLB() const { return fanliLB_.lock().get(); }
    // Tag 1 to 3.
    [[nodiscard]] ui::Label* huodonLB(int tag) const
    {
        return huodonLBs_.at(static_cast<std::size_t>(tag - 1)).lock().get();
    }
    [[nodiscard]] ui::ImageView* huodonImage(int tag) const
    {
        return huodonImages_.at(static_cast<std::size_t>(tag - 1)).lock().get();
    }

protected:
    // A cell of another layout with these outlets and its own: the cell
    // binds its own and then loads its layout (loadCell).
    struct Unloaded {};
    ZQOrderListCell(std::string reuseIdentifier, Unloaded);
    void loadCell(const std::string& layoutName);

    // Number, owner, plate, insurance and time.
    void showFields(const OrderListData& order);
    // The price "¥…", struck through in grey when the order says so, and
    // then in `crossedColor`.
    void showPrice(const OrderListData& order, ui::Color crossedColor);
    void showTags(const OrderListData& order);
    // The state button and the rebate.
    void showStateAndRebate(const OrderListData& order);

private:
    std::weak_ptr<ui::Label> orderIdLB_;
    std::weak_ptr<ui::Label> orderUserNameLB_;
    std::weak_ptr<ui::Label> orderCarIDLB_;
    std::weak_ptr<ui::Label> orderInsureLB_;
    std::weak_ptr<ui::Label> orderMoneyLB_;
    std::weak_ptr<ui::Label> orderTimeLB_;
    std::weak_ptr<ui::Button> orderStateBtn_;
    std::weak_ptr<ui::Label> fanliLB_;
    std::array<std::weak_ptr<ui::Label>, 3> huodonLBs_;
    std::array<std::weak_ptr<ui::ImageView>, 3> huodonImages_;
    // The price label's colour as its layout has it.
    std::optional<ui::Color> priceColor_;
};
