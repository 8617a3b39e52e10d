#pragma once

#include "api/endpoints/ZQOrderShowHttp.h"
#include "order/ZQOrderPayment.h"

#include <memory>
#include <string>

// The payment of an insurance order that awaits it, "确认订单". The order
// detail opens it from its pay bar with the order's answer and id; "确认"
// pays the order with the chosen method. The amount charged is the
// order's price less 100.
class ZQOrderSureVC : public ZQOrderPayment {
public:
    ZQOrderSureVC();
    [[nodiscard]] std::string className() const override { return "ZQOrderSureVC"; }

    void viewDidLoad() override;

    // The order's "safe/order/show-order" answer; the screen keeps its own
    // copy, so the total it shows is the amount it charges.
    [[nodiscard]] const std::shared_ptr<ZQOrderShowData>& data() const { return data_; }
    void setData(const std::shared_ptr<ZQOrderShowData>& data);
    // The order's id.
    [[nodiscard]] const std::string& safeOrderID() const { return safeOrderID_; }
    void setSafeOrderID(std::string id) { safeOrderID_ = std::move(id); }

    // "确认": pays with the chosen method.
    void setRightAction() { payAction(); }

protected:
    [[nodiscard]] PaidOrder paidOrder() const override;
    void prepareBankPage(ZQWebViewCtrl& page) const override;
    void prepareResultPage(ZQPayDoneVC& page) const override;

private:
    std::shared_ptr<ZQOrderShowData> data_ = ZQOrderShowData::create();
    std::string safeOrderID_;
};
