#pragma once

#include "shell/ZQViewController.h"

// The member's points "我的积分". For now only its class and title, as
// the workbench opens it; its records come with the account screens.
class ZQMyPointsVC : public ZQViewController {
public:
    ZQMyPointsVC() { setTitle("我的积分"); }
    [[nodiscard]] std::string className() const override { return "ZQMyPointsVC"; }
};
