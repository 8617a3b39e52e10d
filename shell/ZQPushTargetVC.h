#pragma once

#include "shell/ZQViewController.h"

// A screen that the push road may present inside a plain navigation
// controller. With `shareBaidu` set it shows the arrow back button, and
// the arrow closes that presentation instead of popping.
class ZQPushTargetVC : public ZQViewController {
public:
    using ZQViewController::ZQViewController;

    void viewDidLoad() override;
    void dismiss() override;

    [[nodiscard]] bool shareBaidu() const { return shareBaidu_; }
    void setShareBaidu(bool presented) { shareBaidu_ = presented; }

private:
    bool shareBaidu_ = false;
};
