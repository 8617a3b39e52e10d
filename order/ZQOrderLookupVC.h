#pragma once

#include "shell/ZQPushTargetVC.h"

#include <string>

// A screen opened for one order by its id, which it looks up itself when
// it loads (the insurance-order and mall-order details, each titled
// "订单详情").
class ZQOrderLookupVC : public ZQPushTargetVC {
public:
    using ZQPushTargetVC::ZQPushTargetVC;

    void viewDidLoad() override;

    [[nodiscard]] const std::string& safeOrderID() const { return safeOrderID_; }
    void setSafeOrderID(std::string id) { safeOrderID_ = std::move(id); }

private:
    std::string safeOrderID_;
};
