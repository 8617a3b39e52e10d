#pragma once

#include "platform/ui/Label.h"
#include "shell/ZQLayoutView.h"

#include <memory>
#include <string>

// The titled section header of the order form, from the layout
// "WriteOrderHeader".
class ZQWriteOrderHeader : public ZQLayoutView {
public:
    static constexpr double kHeight = 45;

    explicit ZQWriteOrderHeader(const std::string& title);
    [[nodiscard]] std::string className() const override { return "ZQWriteOrderHeader"; }

    [[nodiscard]] ui::Label* titleLB() const { return titleLB_.lock().get(); }

private:
    std::weak_ptr<ui::Label> titleLB_;
};
