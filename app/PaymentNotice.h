#pragma once

#include "platform/net/Request.h"

#include <string>
#include <vector>

// What a payment channel tells the merchant's service once a payment is
// made, as the terminal plays the channel: a form sent to "pay/notify" on
// the service's base address. The app itself never says a payment was
// made; the demo's service takes an order as paid only on this notice.
class PaymentNotice {
public:
    // The service's answer waits this long at most.
    static constexpr int kTimeoutMs = 5000;

    // Sends the fields and waits for the answer: "" once the service has
    // answered "success", else what went wrong, in words.
    [[nodiscard]] static std::string send(std::vector<net::FormField> fields);
};
