#pragma once

#include <cstdint>

// Whether a payment result has been shown since a screen last looked: a
// screen that shows an order's state (the order detail, the order list)
// asks the service again when it appears after one, since the payment may
// have changed the order.
class ZQPaymentResultWatch {
public:
    // The result page has opened, paid or not.
    static void resultShown();

    // True when a result has been shown since the watch was made or since
    // this last returned true.
    [[nodiscard]] bool takeNewResult();

private:
    static std::uint64_t shown_;
    std::uint64_t seen_ = shown_;
};
