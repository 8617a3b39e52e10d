#pragma once

#include "shell/ZQViewController.h"

// The quote-kind page: "快速报价" opens the quick quote and "精确报价" the
// agent workbench. The app offers it; no screen opens it yet.
class ZQQuotedPricesVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQQuotedPricesVC"; }

    void viewDidLoad() override;
    void setFastedAction();
    void setInsuranceAction();
};
