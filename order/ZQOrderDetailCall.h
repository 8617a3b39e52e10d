#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// A two-label row from the layout "ZQOrderDetailCall": the label column
// on the left (`textLB`) and the value column on the right (`detailLB`).
// The order screens, the order confirmation and the insurance list show
// their rows in it; it adds no behaviour of its own.
class ZQOrderDetailCall : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQOrderDetailCallIdentfier";

    explicit ZQOrderDetailCall(std::string reuseIdentifier = kIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQOrderDetailCall"; }

    [[nodiscard]] ui::Label* textLB() const { return textLB_.lock().get(); }
    [[nodiscard]] ui::Label* detailLB() const { return detailLB_.lock().get(); }

private:
    std::weak_ptr<ui::Label> textLB_;
    std::weak_ptr<ui::Label> detailLB_;
};
