#pragma once

#include "api/endpoints/ZQOrderShowHttp.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// The payment of an insurance order by joining the membership offer,
// "确认订单". For now only its class, the fields its openers set and its
// title; the offer, the pay methods and the payment come with payment.
class ZQPayActivityVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQPayActivityVC"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("确认订单");
    }

    // The order's "safe/order/show-order" answer, as its opener holds it.
    [[nodiscard]] const std::shared_ptr<ZQOrderShowData>& data() const { return data_; }
    void setData(std::shared_ptr<ZQOrderShowData> data) { data_ = std::move(data); }
    // The order's id.
    [[nodiscard]] const std::string& safeOrderID() const { return safeOrderID_; }
    void setSafeOrderID(std::string id) { safeOrderID_ = std::move(id); }

private:
    std::shared_ptr<ZQOrderShowData> data_;
    std::string safeOrderID_;
};
