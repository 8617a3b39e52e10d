#pragma once

#include "platform/core/Value.h"
#include "shell/ZQViewController.h"

#include <string>

// The insured-information form "填写投保信息", the first screen of order
// writing. For now only its class, the fields the quote detail sets and its
// title; the form, the plate check and the car screens it opens come with
// order writing.
class ZQWriteInformationVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQWriteInformationVC"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("填写投保信息");
    }

    // The flow mode; the quote detail sets "快速报价".
    core::Value paritiy;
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
