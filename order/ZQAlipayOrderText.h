#pragma once

#include "order/AlixPayOrder.h"
#include "order/ZQPayAmount.h"
#include "platform/core/Settings.h"

#include <optional>
#include <string>

// The Alipay order of a payment, made from what the payment screen charges,
// the merchant's settings and the pay record, and the signed text handed to
// the client: the part of an Alipay payment that holds no screen.
class ZQAlipayOrderText {
public:
    // What a payment charges, as the screen read it from its order: the
    // trade number, the amount (none when the price gives none that can be
    // paid), the subject and the body.
    struct Trade {
        std::string tradeNO;
        std::optional<ZQPayAmount> amount;
        std::string subject;
        std::string body;
    };

    // The order: the settings' partner id, seller (the partner when no
    // seller is set) and return address, the trade's values with its amount
    // in two decimals (empty without one), and the pay record's notify
    // address. Whether the order string can carry it is the order's own
    // refusal().
    [[nodiscard]] static AlixPayOrder order(const core::Settings& settings, const Trade& trade,
                                            const std::string& notifyURL);
    // The signed order handed to the client: the order string, then its
    // escaped signature and the signature's kind as two more pairs.
    [[nodiscard]] static std::string signedOrder(const std::string& orderString, const std::string& signature);
};
