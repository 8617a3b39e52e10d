#pragma once

#include "shell/ZQViewController.h"

#include <string>

// The quick quote that an activity page opens. For now only its class and
// the field its opener sets; the coverage chooser and the quote come with
// the screen itself.
class ZQActivityFastVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQActivityFastVC"; }

    // The insurer that the activity names; empty: a quote across insurers.
    [[nodiscard]] const std::string& insuranceCompanyID() const { return insuranceCompanyID_; }
    void setInsuranceCompanyID(std::string id) { insuranceCompanyID_ = std::move(id); }

private:
    std::string insuranceCompanyID_;
};
