#pragma once

#include "order/ZQOrderLookupVC.h"

#include <string>

// The insurance-order detail for every state but paid. For now only its
// class and the fields its openers set; the order display comes with the
// order screens.
class ZQOrderDetailVC : public ZQOrderLookupVC {
public:
    [[nodiscard]] std::string className() const override { return "ZQOrderDetailVC"; }

    // The order state the screen is opened for: "1", "2", "3" (with the pay bar) or "5".
    [[nodiscard]] const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }

private:
    std::string type_;
};
