#pragma once

#include "quote/ZQCarRoadValues.h"
#include "shell/ZQViewController.h"

// The result page of order writing: "选择车型" when no car model matched
// (tag 1), "审核结果" after an order was created. For now only its class,
// the values the car-model list hands it and its title; the texts, the
// button and the call come with the order screens.
class ZQWaiteUnderWringVC : public ZQViewController {
public:
    static constexpr int kMatchFailureTag = 1;

    ZQWaiteUnderWringVC() : ZQViewController("ZQWaiteUnderWringVC") {}
    [[nodiscard]] std::string className() const override { return "ZQWaiteUnderWringVC"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle(tag == kMatchFailureTag ? "选择车型" : "审核结果");
    }

    // 1 for the match-failure page.
    int tag = 0;
    // The values the member had entered, handed back to the car data form.
    ZQCarRoadValues values;
    // After order creation: the new order and the answer's activity line.
    bool isWriteOrderVC = false;
    core::Value SafeOrderID;
    core::Value showActivity;
    core::Value ActivityText;
};
