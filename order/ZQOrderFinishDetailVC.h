#pragma once

#include "order/ZQOrderLookupVC.h"

// The paid insurance-order detail. For now only its class and the fields
// its openers set.
class ZQOrderFinishDetailVC : public ZQOrderLookupVC {
public:
    [[nodiscard]] std::string className() const override { return "ZQOrderFinishDetailVC"; }

    // YES when the payment result opened it.
    bool isPayDoneVC = false;
};
