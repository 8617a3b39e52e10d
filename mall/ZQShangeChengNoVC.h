#pragma once

#include "order/ZQOrderLookupVC.h"

// The unpaid mall-order detail. For now only its class and the fields its
// openers set.
class ZQShangeChengNoVC : public ZQOrderLookupVC {
public:
    [[nodiscard]] std::string className() const override { return "ZQShangeChengNoVC"; }
};
