#pragma once

#include "shell/ZQViewController.h"

// The coverage plan page "选择险种". For now only its class and its title;
// the plans and the sample coverages come with the page.
class ZQInsuranceTypeVC : public ZQViewController {
public:
    ZQInsuranceTypeVC() : ZQViewController("ZQInsuranceTypeVC") {}
    [[nodiscard]] std::string className() const override { return "ZQInsuranceTypeVC"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("选择险种");
    }
};
