#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

// A row with a label and a check button whose selected state shows a
// toggle, from the layout "ZQOrderSelectedCell".
class ZQOrderSelectedCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "selectCell";

    ZQOrderSelectedCell();
    [[nodiscard]] std::string className() const override { return "ZQOrderSelectedCell"; }

    [[nodiscard]] ui::Label* textLB() const { return textLB_.lock().get(); }
    [[nodiscard]] ui::Button* selectBtn() const { return selectBtn_.lock().get(); }

private:
    std::weak_ptr<ui::Label> textLB_;
    std::weak_ptr<ui::Button> selectBtn_;
};
