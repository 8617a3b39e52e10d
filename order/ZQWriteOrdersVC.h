#pragma once

#include "platform/core/Value.h"
#include "shell/ZQViewController.h"

#include <string>

// The order form "填写订单" that creates the insurance order. For now only
// its class, the fields its openers set and its title; the form and the
// order creation come with order writing.
class ZQWriteOrdersVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQWriteOrdersVC"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("填写订单");
    }

    // The registered car's id and its owner's name (from the car-model list).
    core::Value SafeCarID;
    core::Value name;
    // The quote city's station id and name, and the car's price as typed.
    core::Value City;
    core::Value cityName;
    core::Value Price;
    // The chosen insurer.
    core::Value InsuranceCompanyID;
    // The chosen coverages (dictionaries) and own add-on item ids: the quote
    // detail's own list objects.
    core::ListPtr insuranceAry;
    core::ListPtr InsuranceIDArray;
};
