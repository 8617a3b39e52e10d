#pragma once

#include "platform/core/Value.h"
#include "shell/ZQViewController.h"

#include <string>

// One insurer's quote detail. For now only its class, the fields the quote
// list sets and its title.
class ZQBaoXianDetailsVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQBaoXianDetailsVC"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle(titleText);
    }

    // YES hands the quote straight to the order form, NO to the insured-information form.
    bool tiaozhuantype = false;
    // The title until the answer names the insurer.
    std::string titleText;
    core::Value InsuranceCompanyID;
    core::Value City;
    core::Value cityName;
    core::Value Price;
    // The chosen coverages, already dictionaries: the quote list's own list.
    core::ListPtr insuranceAry;
    // The chosen own add-on item ids, handed on to order writing.
    core::ListPtr InsuranceIDAry;
    // The own items chosen on the quote list, ticked when the answer arrives.
    core::ListPtr cellSelectedIDAry;
};
