/*
 * Keeps the chosen own items in two stores that every change updates together: the ordered id
 * list, which the caller may hand in and can read back, and the price dictionary, whose keys
 * decide which boxes are ticked. The count and the select-all flag are set again at the end of
 * each change.
 */
#include "quote/ZQOwnItemChoice.h"

#include <algorithm>

ZQOwnItemChoice::ZQOwnItemChoice(core::ListPtr chosen) : InsuranceIDAry_(chosen ? std::move(chosen) : core::makeList())
{
    // The handed-in ids are counted although none is priced yet, so isChosen is false for each of
    // them until priceHandedOver prices the offered ones.
    cellNum_ = static_cast<int>(InsuranceIDAry_->size());
}

bool ZQOwnItemChoice::toggle(const Item& item, std::size_t itemCount)
{
    const auto& [id, price] = item;
    const bool chosen = !isChosen(id);
    if (chosen) {
        ++cellNum_;
        priceDic_.set(id, price);
        // An id handed in through the constructor can already be listed while still unpriced; this
        // check keeps it listed once.
        if (!holdsID(id)) {
            InsuranceIDAry_->append(core::Value(id));
        }
    } else {
        --cellNum_;
        priceDic_.remove(id);
        removeID(id);
    }
    // With 3 items and 2 chosen, ticking the third makes cellNum_ 3, which equals itemCount, so
    // the select-all box is ticked.
    isHederBool_ = cellNum_ == static_cast<int>(itemCount);
    return chosen;
}

void ZQOwnItemChoice::chooseAll(const std::vector<Item>& items)
{
    isHederBool_ = true;
    InsuranceIDAry_->clear();
    priceDic_.clear();
    for (const auto& [id, price] : items) {
        if (!holdsID(id)) {
            InsuranceIDAry_->append(core::Value(id));
        }
        priceDic_.set(id, price);
    }
    // Counted from the dictionary so a repeated id counts once: items a, b, a give the list [a,
    // b], cellNum_ 2, and the later price of a.
    cellNum_ = static_cast<int>(priceDic_.size());
}

void ZQOwnItemChoice::clear()
{
    isHederBool_ = false;
    cellNum_ = 0;
    priceDic_.clear();
    InsuranceIDAry_->clear();
}

void ZQOwnItemChoice::priceHandedOver(const std::vector<Item>& items)
{
    const auto offered = [&items](const std::string& id) {
        return std::any_of(items.begin(), items.end(), [&id](const Item& item) { return item.first == id; });
    };
    std::vector<core::Value> kept;
    for (const auto& id : InsuranceIDAry_->items()) {
        // Keeps the first of repeated ids in list order: [x, y, x] with only x offered becomes
        // [x].
        const bool seen = std::any_of(kept.begin(), kept.end(), [&id](const core::Value& k) { return k == id; });
        if (offered(id.text()) && !seen) {
            kept.push_back(id);
        }
    }
    InsuranceIDAry_->items() = std::move(kept);
    priceDic_.clear();
    for (const auto& [id, price] : items) {
        if (holdsID(id)) {
            priceDic_.set(id, price);
        }
    }
    cellNum_ = static_cast<int>(priceDic_.size());
    // An empty answer leaves the box unticked even though 0 equals 0.
    isHederBool_ = !items.empty() && cellNum_ == static_cast<int>(items.size());
}

void ZQOwnItemChoice::removeID(const std::string& id)
{
    std::erase_if(InsuranceIDAry_->items(), [&id](const core::Value& held) { return held.text() == id; });
}

bool ZQOwnItemChoice::holdsID(const std::string& id) const
{
    const auto& ids = InsuranceIDAry_->items();
    return std::any_of(ids.begin(), ids.end(), [&id](const core::Value& held) { return held.text() == id; });
}
