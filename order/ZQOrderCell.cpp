/*
 * Fills the product row of a mall order being paid. The constructor binds the five outlets by
 * name, then loads the "ZQOrderCell" layout. showProduct writes the name, property and yearly
 * price, sets the rebate label only when rebateText yields a text, and then clears or loads the
 * picture.
 */
#include "order/ZQOrderCell.h"

#include "platform/ui/RemoteImageLoader.h"
#include "shell/ZQUtils.h"

#include <cstdio>

ZQOrderCell::ZQOrderCell() : TableViewCell(Style::Default, kIdentifier)
{
    outlet("goodsImage", goodsImage_);
    outlet("goodsNameLB", goodsNameLB_);
    outlet("goodsDetailLB", goodsDetailLB_);
    outlet("goodsMoneyLB", goodsMoneyLB_);
    outlet("rebateLB", rebateLB_);
    loadContentLayout("ZQOrderCell", *this);
    setSelectionStyle(SelectionStyle::None);
}

void ZQOrderCell::showProduct(const Product& product)
{
    goodsNameLB()->setText(product.name);
    goodsDetailLB()->setText(product.propertyName);
    goodsMoneyLB()->setText("¥" + product.price + "元/年");
    if (const auto rebate = rebateText(product.rebatePercent)) {
        rebateLB()->setText(*rebate);
    }
    // A product without a picture shows none.
    if (product.listImg.empty()) {
        // An empty address replaces any picture the cell showed before, and the remote loader is
        // skipped.
        goodsImage()->setImageURL({}, nullptr);
        return;
    }
    ui::RemoteImageLoader::shared().load(*goodsImage(), ZQUtils::pictureAddress(product.listImg), nullptr);
}

std::optional<std::string> ZQOrderCell::rebateText(const core::Value& rebatePercent)
{
    // The gate uses the integer reading and the text uses the double reading; 5 gives "返积分:5.0%",
    // and 0 gives no text, so the label keeps whatever it held.
    if (rebatePercent.intValue() < 1) {
        return std::nullopt;
    }
    char text[64];
    // One decimal place; "%%" prints the percent sign itself.
    std::snprintf(text, sizeof text, "返积分:%0.1f%%", rebatePercent.doubleValue());
    return text;
}
