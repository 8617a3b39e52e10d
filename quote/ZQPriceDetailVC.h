#pragma once

#include "platform/core/Value.h"
#include "shell/ZQViewController.h"

// The quote list "快速报价": the premiums of several insurers for one car.
// For now only its class, the fields its openers set and its title; the
// request, the insurer rows and the own add-on items come with the quote
// list.
class ZQPriceDetailVC : public ZQViewController {
public:
    ZQPriceDetailVC() : ZQViewController("ZQPriceDetailVC") {}
    [[nodiscard]] std::string className() const override { return "ZQPriceDetailVC"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("快速报价");
    }

    // Handed on to the quote detail, where it chooses the order-writing screen.
    bool tiaozhuantype = false;
    // The city-station id and name of the quote city; unset when none was found.
    core::Value City;
    core::Value cityName;
    // The car's total price as typed.
    core::Value Price;
    // The sort code of the first request.
    core::Value Cate;
    // The chosen coverages (`InsuranceModel` objects); the opener's own list.
    core::ListPtr insuranceAry;
};
