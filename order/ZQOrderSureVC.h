#pragma once

#include "api/endpoints/ZQOrderShowHttp.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// The payment of an insurance order that awaits it, "确认订单". The order
// detail opens it from its pay bar with the order's answer and id.
class ZQOrderSureVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQOrderSureVC"; }

    void viewDidLoad() override;

    // The order's "safe/order/show-order" answer; the screen keeps its own
    // copy, so the total it shows is the amount it charges.
    [[nodiscard]] const std::shared_ptr<ZQOrderShowData>& data() const { return data_; }
    void setData(const std::shared_ptr<ZQOrderShowData>& data);
    // The order's id.
    [[nodiscard]] const std::string& safeOrderID() const { return safeOrderID_; }
    void setSafeOrderID(std::string id) { safeOrderID_ = std::move(id); }

private:
    std::shared_ptr<ZQOrderShowData> data_ = ZQOrderShowData::create();
    std::string safeOrderID_;
};
