#pragma once

#include "shell/ZQViewController.h"

#include <string>

// The member's orders "我的订单". For now only its class and its title;
// the tabs, the paged list and the order routing of a row come with the
// order list.
class ZQOrderListVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQOrderListVC"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("我的订单");
    }
};
