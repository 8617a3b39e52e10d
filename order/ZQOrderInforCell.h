/*
 * Declares a table row with a label and a text field loaded from a layout. The getters lock
 * outlets that are held weakly, so they return null once the layout's views are gone.
 */
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

#include <memory>

// A row with a label and a text field, from the layout "ZQOrderInforCell".
class ZQOrderInforCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    // The reuse identifier is "inforCell", not the class name, so a table must register and
    // dequeue the cell under that string.
    static constexpr const char* kIdentifier = "inforCell";

    ZQOrderInforCell();
    [[nodiscard]] std::string className() const override { return "ZQOrderInforCell"; }

    [[nodiscard]] ui::Label* textLB() const { return textLB_.lock().get(); }
    [[nodiscard]] ui::TextField* detailTF() const { return detailTF_.lock().get(); }

private:
    std::weak_ptr<ui::Label> textLB_;
    std::weak_ptr<ui::TextField> detailTF_;
};
