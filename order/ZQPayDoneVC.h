#pragma once

#include "shell/ZQViewController.h"

#include <string>

// The payment result. For now only its class, the fields its openers set
// and its title; the result, the award and the way on come with payment.
class ZQPayDoneVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQPayDoneVC"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle(payOK ? "支付成功" : "支付失败");
    }

    // The payment succeeded.
    bool payOK = false;
    // The result comes from the bank's payment page.
    bool fromZhPay = false;
    // The paid order.
    std::string orderID;
    // YES for insurance and membership payments, NO for mall orders.
    bool isOrderPay = false;
    // The order's unified pay id, sent with the award request.
    std::string UnitePayID;
    // YES skips the award request.
    bool isStore = false;
};
