/*
 * Shows one order in a list card. The public constructor delegates to the `Unloaded` one, which
 * binds the shared outlets and then loads the layout; a subclass binds its own outlets first and
 * then calls `loadCell`. `showOrder` runs the tags, fields, price, state and rebate steps in turn,
 * and each step overwrites what a reused cell showed. `priceColor_`, read once at load, restores
 * the plain price colour after a crossed row.
 */
#include "order/ZQOrderListCell.h"

#include "order/ZQOrderStatus.h"
#include "platform/ui/AttributedString.h"
#include "shell/ZQUtils.h"

namespace {

const ui::Color kStrikeLine = ui::Color::rgb(103, 103, 103);
// There are three tag slots in the layout; an order with more tags than this shows none at all.
constexpr std::size_t kMostTags = 3;

} // namespace

ZQOrderListCell::ZQOrderListCell(std::string reuseIdentifier) : ZQOrderListCell(std::move(reuseIdentifier), Unloaded{})
{
    loadCell("ZQOrderListCell");
}

ZQOrderListCell::ZQOrderListCell(std::string reuseIdentifier, Unloaded)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("orderIdLB", orderIdLB_);
    outlet("orderUserNameLB", orderUserNameLB_);
    outlet("orderCarIDLB", orderCarIDLB_);
    outlet("orderInsureLB", orderInsureLB_);
    outlet("orderMoneyLB", orderMoneyLB_);
    outlet("orderTimeLB", orderTimeLB_);
    outlet("orderStateBtn", orderStateBtn_);
    outlet("fanliLB", fanliLB_);
    // Slot 0 binds "huodon1LB" and "huodon1Image", slot 2 binds "huodon3LB" and "huodon3Image".
    for (std::size_t tag = 0; tag < kMostTags; ++tag) {
        const std::string number = std::to_string(tag + 1);
        outlet("huodon" + number + "LB", huodonLBs_[tag]);
        outlet("huodon" + number + "Image", huodonImages_[tag]);
    }
}

void ZQOrderListCell::loadCell(const std::string& layoutName)
{
    loadContentLayout(layoutName, *this);
    setSelectionStyle(SelectionStyle::None);
    if (auto* price = orderMoneyLB()) {
        // Kept so that `showPrice` can undo the crossed colour given to a reused cell; it stays
        // empty when the layout has no price label.
        priceColor_ = price->textColor();
    }
}

void ZQOrderListCell::showOrder(const OrderListData& order)
{
    showTags(order);
    showFields(order);
    // This card draws a crossed price in light grey, while the activity card passes a darker grey.
    showPrice(order, ui::Color::rgb(199, 199, 199));
    showStateAndRebate(order);
}

void ZQOrderListCell::showFields(const OrderListData& order)
{
    orderIdLB()->setText(order.BusinessID().text());
    orderUserNameLB()->setText(order.CarOwnerName().text());
    orderCarIDLB()->setText("- " + order.CarPlate().text());
    orderInsureLB()->setText(order.Title().text());
    orderTimeLB()->setText(order.Instime().text());
}

void ZQOrderListCell::showStateAndRebate(const OrderListData& order)
{
    showState(*orderStateBtn(), order.Status());
    fanliLB()->setText(rebateText(order.RebatePercent()).value_or(""));
}

void ZQOrderListCell::showPrice(const OrderListData& order, ui::Color crossedColor)
{
    auto& price = *orderMoneyLB();
    const std::string text = "¥" + order.Price().text();
    // Clears any strike left by an earlier row before the plain text goes in.
    price.setAttributedText(std::nullopt);
    price.setText(text);
    // Only a `Crossed` value of exactly 1 strikes the price; any other value takes the layout's
    // colour back.
    if (order.Crossed().intValue() != 1) {
        if (priceColor_) {
            price.setTextColor(*priceColor_);
        }
        return;
    }
    ui::AttributedString struck(text);
    // The strike covers the whole text, the ¥ sign included.
    struck.addRun(ui::AttributedString::Run::over(0, struck.length()).struck(kStrikeLine));
    price.setAttributedText(struck);
    price.setTextColor(crossedColor);
}

void ZQOrderListCell::showTags(const OrderListData& order)
{
    // A row shown before may have set them: back to the layout's empty tags.
    for (std::size_t tag = 0; tag < kMostTags; ++tag) {
        if (auto label = huodonLBs_[tag].lock()) {
            label->setText("");
            label->setBackgroundColor(ui::Color::clear());
        }
    }
    const auto tags = order.TagText().list();
    // A missing list, an empty list or more than three tags leaves all three slots empty; for
    // example, four tags show none rather than the first three.
    if (!tags || tags->empty() || tags->size() > kMostTags) {
        return;
    }
    for (std::size_t index = 0; index < tags->size(); ++index) {
        const auto tag = tags->items()[index].as<TagTextData>();
        auto label = huodonLBs_[index].lock();
        // A tag that doesn't read as `TagTextData` leaves its slot empty, and later tags still
        // fill their own slots at their own index.
        if (!tag || !label) {
            continue;
        }
        label->setText(tag->text().text());
        label->setBackgroundColor(ZQUtils::colorWithHexString(tag->color().text()));
    }
}

void ZQOrderListCell::showState(ui::Button& button, const core::Value& status)
{
    const auto look = ZQOrderStatus::listLook(status);
    // When the status has no look, both the title and its colour are cleared, so a reused button
    // keeps no state from the row before.
    button.setTitle(look ? std::optional<std::string>(look->text) : std::nullopt, ui::ControlState::Normal);
    button.setTitleColor(look ? std::optional<ui::Color>(look->color) : std::nullopt, ui::ControlState::Normal);
}

std::optional<std::string> ZQOrderListCell::rebateText(const core::Value& rebatePercent)
{
    // A rebate below 1 gives no text: 0 gives none, while 5 gives "返积分:5%".
    if (rebatePercent.intValue() < 1) {
        return std::nullopt;
    }
    return "返积分:" + rebatePercent.stringValue() + "%";
}
