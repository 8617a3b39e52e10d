#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

// A row with a label and a switch, from the layout "ZQSwitchCell"; the
// screen adds the switch's action.
class ZQSwitchCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "swichCell";

    ZQSwitchCell();
    [[nodiscard]] std::string className() const override { return "ZQSwitchCell"; }

    [[nodiscard]] ui::Label* describeLB() const { return describeLB_.lock().get(); }
    [[nodiscard]] ui::Switch* switchOn() const { return switchOn_.lock().get(); }

private:
    std::weak_ptr<ui::Label> describeLB_;
    std::weak_ptr<ui::Switch> switchOn_;
};
