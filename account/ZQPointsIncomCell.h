#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// One detail row of an opened points record, from the layout
// "ZQPointsIncomCell": the coverage (`textLB`) and its points (`sorceLB`).
class ZQPointsIncomCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    explicit ZQPointsIncomCell(std::string reuseIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQPointsIncomCell"; }

    [[nodiscard]] ui::Label* sorceLB() const { return sorceLB_.lock().get(); }
    [[nodiscard]] ui::Label* textLB() const { return textLB_.lock().get(); }

private:
    std::weak_ptr<ui::Label> sorceLB_;
    std::weak_ptr<ui::Label> textLB_;
};
