#pragma once

#include "shell/ZQViewController.h"

// The root screen of the second tab, the service mall. For now only its
// class; the product list comes with the mall.
class ZQBuyServiceListVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQBuyServiceListVC"; }
};
