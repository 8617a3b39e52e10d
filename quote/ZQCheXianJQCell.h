#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// One detail line of an open income record on the agent workbench, from
// the layout "ZQCheXianJQCell": what the points were for and how many.
class ZQCheXianJQCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQCheXianJQCellIdentfier";

    explicit ZQCheXianJQCell(std::string reuseIdentifier = kIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQCheXianJQCell"; }

    [[nodiscard]] ui::Label* textLb() const { return textLb_.lock().get(); }
    [[nodiscard]] ui::Label* moneyLB() const { return moneyLB_.lock().get(); }

private:
    std::weak_ptr<ui::Label> textLb_;
    std::weak_ptr<ui::Label> moneyLB_;
};
