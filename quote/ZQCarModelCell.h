#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

// A row of the car-model list: the model's description and, selected,
// the tick of the chosen model.
class ZQCarModelCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQCarModelCellIdentfier";

    ZQCarModelCell();
    [[nodiscard]] std::string className() const override { return "ZQCarModelCell"; }

    [[nodiscard]] ui::Label* textLB() const { return textLB_.lock().get(); }
    [[nodiscard]] ui::Button* xuanzhoBtn() const { return xuanzhoBtn_.lock().get(); }

private:
    std::weak_ptr<ui::Label> textLB_;
    std::weak_ptr<ui::Button> xuanzhoBtn_;
};
