/*
 * Builds the parts that insurance order screens share from an order answer: labelled text rows,
 * the gift row with its arrow, and the product detail a gift opens. premiumRows pushes each label
 * together with its value, so the two vectors always have the same length. textOf turns unset or
 * null answer values into empty text.
 */
#include "order/ZQOrderRows.h"

#include "api/ZQUserInfoAD.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "order/ZQOrderDetailCall.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "shell/ZQUtils.h"

#include <optional>

namespace {

// The name of a city station by its id; none for a station without one.
std::optional<std::string> stationName(const std::string& id)
{
    // Only ids "1" to "4" have a name; any other id leaves the product's city name unset.
    if (id == "1") {
        return "杭州";
    }
    if (id == "2") {
        return "北京";
    }
    if (id == "3") {
        return "广州";
    }
    if (id == "4") {
        return "上海";
    }
    return std::nullopt;
}

} // namespace

std::string ZQOrderRows::textOf(const core::Value& value)
{
    return value.isUnset() || value.isNull() ? std::string() : value.stringValue();
}

// An OakPrice of "0" reads below 1, so such an order has no own package.
bool ZQOrderRows::hasOwnPackage(const ZQOrderShowData& order) { return order.OakPrice().intValue() >= 1; }

ZQOrderRows::Rows ZQOrderRows::premiumRows(const ZQOrderShowData& order, const std::string& insuredLabel)
{
    Rows rows;
    const auto add = [&rows](std::string label, std::string value) {
        rows.labels.push_back(std::move(label));
        rows.values.push_back(std::move(value));
    };
    // With the own package there are nine rows, the two priced ones first; otherwise there are
    // seven.
    if (hasOwnPackage(order)) {
        add(textOf(order.InsuranceCompany()), "¥" + textOf(order.InsurancePrice()));
        add(textOf(order.OakCompany()), "¥" + textOf(order.OakPrice()));
    }
    add("车牌号码", textOf(order.CarPlate()));
    add("投保城市", textOf(order.InsuranceCity()));
    add(insuredLabel, textOf(order.InsurancerName()));
    add("手机号", textOf(order.InsurancerMobile()));
    add("身份证号", textOf(order.InsurancerIdCard()));
    add("商业险生效时间", textOf(order.BussinessStartTime()));
    add("交强险生效时间", textOf(order.SaliStartTime()));
    return rows;
}

ui::TableViewCellPtr ZQOrderRows::makeGiftCell()
{
    auto cell = std::make_shared<ZQOrderDetailCall>(kGiftCell);
    // The 9-wide arrow ends 4 points short of the right edge: on a 375-wide screen it spans 362 to
    // 371.
    const double x = ZQUtils::GetScreeWidth() - 13;
    auto arrow = std::make_shared<ui::ImageView>(ui::Rect(x, 15, 9, 15));
    arrow->setImage(ui::Image::named("jiatou_right.png"));
    cell->contentView().addSubview(arrow);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
}

std::shared_ptr<ZQBuyServiceDetailVC> ZQOrderRows::giftProduct(const GiftsData& gift)
{
    auto product = std::make_shared<ZQBuyServiceDetailVC>();
    product->ProductID = gift.ProductID();
    // Without a station of the member's (none stored, or an empty one): Hangzhou's.
    const auto& memberStation = ZQUserInfoAD::defaultUserInfoAD().userCityID();
    // A stored but empty station text also counts as none.
    const bool none = core::isEmptyValue(memberStation) || memberStation.stringValue().empty();
    // With no stored station the product gets station "1", and through stationName the name for
    // "1".
    const std::string station = none ? "1" : memberStation.stringValue();
    product->cityStaionID = core::Value(station);
    if (const auto name = stationName(station)) {
        product->cityName = core::Value(*name);
    }
    product->hidesBottomBarWhenPushed = true;
    return product;
}
