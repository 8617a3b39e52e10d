#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// A plain two-label row from the layout "ZQInsuranceTypeCell": a title on
// the left (`userNameLB`) and its value on the right (`textLB`). Several
// screens use it; it adds no behaviour of its own.
class ZQInsuranceTypeCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    explicit ZQInsuranceTypeCell(std::string reuseIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQInsuranceTypeCell"; }

    [[nodiscard]] ui::Label* userNameLB() const { return userNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* textLB() const { return textLB_.lock().get(); }

private:
    std::weak_ptr<ui::Label> userNameLB_;
    std::weak_ptr<ui::Label> textLB_;
};
