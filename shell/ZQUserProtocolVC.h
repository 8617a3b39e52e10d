#pragma once

#include "shell/ZQViewController.h"

// The user agreement, pushed from the login screen.
class ZQUserProtocolVC : public ZQViewController {
public:
    ZQUserProtocolVC() = default;
    [[nodiscard]] std::string className() const override { return "ZQUserProtocolVC"; }
    void viewDidLoad() override;
};
