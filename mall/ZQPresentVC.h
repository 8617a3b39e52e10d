#pragma once

#include "shell/ZQViewController.h"

#include <string>

// The member's gifts "我的礼品". For now only its class and its title;
// the gifts, their redemption codes and the orders they open come with
// the gift list.
class ZQPresentVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQPresentVC"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("我的礼品");
    }
};
