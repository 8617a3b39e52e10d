#pragma once

#include "shell/ZQViewController.h"

// The agent workbench. For now only what the first tab needs of it: made
// from its layout, reloaded through refreshData, and the bar button's
// action; its figures, income list and requests come with the workbench.
class ZQCheXianJQVC : public ZQViewController {
public:
    ZQCheXianJQVC() : ZQViewController("ZQCheXianJQVC") {}
    [[nodiscard]] std::string className() const override { return "ZQCheXianJQVC"; }

    // Starts the pull-down refresh of the workbench's data.
    void refreshData() { ++refreshCount_; }
    // "我要报价": a new quick quote (comes with the workbench).
    void siteRightAction() {}

    [[nodiscard]] int refreshCount() const { return refreshCount_; }

private:
    int refreshCount_ = 0;
};
