#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

// A pay-method row from the layout "ZQOrderPayCell": the method's icon (in
// the cell's own image view), its name and the tick button, whose selected
// state shows the chosen method.
class ZQOrderPayCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQOrderPayCellIdentfier";

    ZQOrderPayCell();
    [[nodiscard]] std::string className() const override { return "ZQOrderPayCell"; }

    [[nodiscard]] ui::ImageView* imgView() const { return imgView_.lock().get(); }
    [[nodiscard]] ui::Label* nameLB() const { return nameLB_.lock().get(); }
    [[nodiscard]] ui::Button* xuanzheBtn() const { return xuanzheBtn_.lock().get(); }

private:
    std::weak_ptr<ui::ImageView> imgView_;
    std::weak_ptr<ui::Label> nameLB_;
    std::weak_ptr<ui::Button> xuanzheBtn_;
};
