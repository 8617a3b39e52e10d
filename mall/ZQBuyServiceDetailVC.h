#pragma once

#include "platform/core/Value.h"
#include "shell/ZQViewController.h"

#include <string>

// The mall product detail "商品详情". For now only its class, the fields its
// openers set and its title; the product, its properties and the shop
// order come with the mall.
class ZQBuyServiceDetailVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQBuyServiceDetailVC"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("商品详情");
    }

    // The product to show and to order.
    core::Value ProductID;
    // The city-station id sent as the shop order's city.
    core::Value cityStaionID;
    // The station's name, handed on to the payment screen.
    core::Value cityName;
};
