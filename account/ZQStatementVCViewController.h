#pragma once

#include "platform/ui/Label.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// "特别声明": the statement that the app's activities are not Apple's.
class ZQStatementVCViewController : public ZQViewController {
public:
    ZQStatementVCViewController();
    [[nodiscard]] std::string className() const override { return "ZQStatementVCViewController"; }

    void viewDidLoad() override;

    [[nodiscard]] ui::Label* stateLable() const { return stateLable_.lock().get(); }

private:
    std::weak_ptr<ui::Label> stateLable_;
};
