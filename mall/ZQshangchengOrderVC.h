#pragma once

#include "order/ZQOrderLookupVC.h"

// The paid mall-order detail. For now only its class and the fields its
// openers set.
class ZQshangchengOrderVC : public ZQOrderLookupVC {
public:
    [[nodiscard]] std::string className() const override { return "ZQshangchengOrderVC"; }
};
