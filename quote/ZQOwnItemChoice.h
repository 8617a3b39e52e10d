#pragma once

#include "platform/core/Value.h"

#include <string>
#include <utility>
#include <vector>

// The own add-on items a user chose on a quote screen (the quote list and
// the quote detail each keep one): their ids in the order chosen, each once
// (`InsuranceIDAry`, the list object handed on to the next screen), their
// prices by id (`priceDic`), how many (`cellNum`) and whether every item of
// the answer is chosen (`isHederBool`, the select-all box).
class ZQOwnItemChoice {
public:
    // An item of the answer: its id and its price.
    using Item = std::pair<std::string, core::Value>;

    // Starts with the ids of `chosen` (a new list when none), not yet priced.
    explicit ZQOwnItemChoice(core::ListPtr chosen = nullptr);

    [[nodiscard]] const core::ListPtr& InsuranceIDAry() const { return InsuranceIDAry_; }
    [[nodiscard]] const core::Dictionary& priceDic() const { return priceDic_; }
    [[nodiscard]] int cellNum() const { return cellNum_; }
    [[nodiscard]] bool isHederBool() const { return isHederBool_; }
    // Whether the item is chosen and priced (its box is ticked).
    [[nodiscard]] bool isChosen(const std::string& id) const { return priceDic_.contains(id); }

    // The item's box flipped; true when it is chosen now. The select-all box
    // then follows whether all `itemCount` items are chosen.
    bool toggle(const Item& item, std::size_t itemCount);
    // Every item chosen, in the answer's order, each id once.
    void chooseAll(const std::vector<Item>& items);
    // Nothing chosen any more; the select-all box cleared.
    void clear();
    // The items handed over and offered by the answer priced and ticked;
    // ids the answer does not offer leave the choice.
    void priceHandedOver(const std::vector<Item>& items);

private:
    void removeID(const std::string& id);
    [[nodiscard]] bool holdsID(const std::string& id) const;

    core::ListPtr InsuranceIDAry_;
    core::Dictionary priceDic_;
    int cellNum_ = 0;
    bool isHederBool_ = false;
};
