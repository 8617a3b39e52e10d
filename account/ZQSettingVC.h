#pragma once

#include "shell/ZQMultipleSectionTableViewController.h"

// The settings "设置".
class ZQSettingVC : public ZQMultipleSectionTableViewController {
public:
    ZQSettingVC() { setTitle("设置"); }
    [[nodiscard]] std::string className() const override { return "ZQSettingVC"; }
};
