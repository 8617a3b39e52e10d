#pragma once

#include <memory>

// The one payment under way, app-wide. A pay button takes the mark when it
// asks the service for the order's state or a pay record, and only while no
// one holds it: the mark is never taken twice nor overwritten. Whoever
// carries the payment on holds it: the pay screen while its request is in
// flight, then the payment client's answer or the bank's page the record
// starts. It is given back when the last holder lets it go: the request
// failed, was refused or started nothing, the client answered, or the
// bank's page was done or left.
class ZQPaymentMark {
public:
    using Held = std::shared_ptr<const ZQPaymentMark>;

    // The mark, when no payment is under way; nothing while one is.
    [[nodiscard]] static Held take();
    // Whether a payment is under way: someone holds the mark.
    [[nodiscard]] static bool isHeld();

private:
    ZQPaymentMark() = default;
};
