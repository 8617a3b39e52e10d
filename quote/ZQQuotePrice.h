#pragma once

#include "platform/core/Value.h"
#include "platform/ui/AttributedString.h"

#include <string>
#include <vector>

// Prices of the quote screens. Prices travel as texts (or numbers) and are
// read, added and subtracted in single precision, as the quote list and the
// quote detail have always shown them: "2345678.91" shows ¥2345679.00.

// "¥%.2f" of the price.
[[nodiscard]] std::string yuanText(float price);

// The whole text struck through with one grey line (an old price).
[[nodiscard]] ui::AttributedString drawLineToLabelText(const std::string& text);

// One cover of an insurer that an own add-on item may take the place of.
struct ZQCoverPrice {
    std::string InsuranceID;
    core::Value Price;
};

// The premium with the chosen own items (`priceDic`: price under item id)
// in place of the insurer's covers of the same id: for each chosen item and
// each such cover (only the first one when `firstCoverOnly`), the price
// becomes (price + the item's price) - the cover's price, every step in
// single precision. An item that no cover matches changes nothing.
[[nodiscard]] float priceWithOwnItems(float base, const core::Dictionary& priceDic,
                                      const std::vector<ZQCoverPrice>& covers, bool firstCoverOnly);
