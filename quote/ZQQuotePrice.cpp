/*
 * Formats prices as yuan text, strikes old prices through in grey, and recomputes a premium when
 * own items replace covers of the same id.
 */
#include "quote/ZQQuotePrice.h"

#include <cstdio>

namespace {

const ui::Color kStrikeGrey = ui::Color::rgb(103, 103, 103);

} // namespace

std::string yuanText(float price)
{
    char text[64];
    // The float is widened to double explicitly for printf; 64 bytes hold the "¥" sign, the digits
    // and the two decimals.
    std::snprintf(text, sizeof text, "¥%.2f", static_cast<double>(price));
    return text;
}

ui::AttributedString drawLineToLabelText(const std::string& text)
{
    ui::AttributedString struck(text);
    struck.addRun(ui::AttributedString::Run::over(0, struck.length()).struck(kStrikeGrey));
    return struck;
}

float priceWithOwnItems(float base, const core::Dictionary& priceDic, const std::vector<ZQCoverPrice>& covers,
                        bool firstCoverOnly)
{
    float price = base;
    for (const auto& [itemID, itemPrice] : priceDic) {
        for (const auto& cover : covers) {
            if (cover.InsuranceID != itemID) {
                continue;
            }
            // Each step rounds to float. For example, with price 1000, item 200 and cover 150,
            // withItem is 1200 and the price becomes 1050. Without firstCoverOnly, every cover
            // sharing the id subtracts its own price.
            const float withItem = price + itemPrice.floatValue();
            price = withItem - cover.Price.floatValue();
            if (firstCoverOnly) {
                break;
            }
        }
    }
    return price;
}
