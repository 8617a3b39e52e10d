#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// A pay-method row from the layout "ZQOrderPayCell": the method's icon (in
// the cell's own image view), its name and the tick button, whose selected
// state shows the chosen method. The pay methods come in a fixed order of
// rows: "支付宝", "银联支付", "招商银行"; a row's number plus one is the
// method sent ("1" Alipay, "2" UnionPay, "3" the bank page).
class ZQOrderPayCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQOrderPayCellIdentfier";
    static constexpr int kMethodCount = 3;
    static constexpr double kHeight = 47;

    ZQOrderPayCell();
    [[nodiscard]] std::string className() const override { return "ZQOrderPayCell"; }

    // Shows the pay method of the row (0 to kMethodCount - 1), ticked when chosen.
    void showMethod(int row, bool chosen);
    // The table's cell for the pay method of the row, ticked when it is `chosenRow`.
    [[nodiscard]] static std::shared_ptr<ZQOrderPayCell> methodRow(ui::TableView& table, int row, int chosenRow);
    // The pay method that the row stands for, as the pay record sends it.
    [[nodiscard]] static std::string payTypeOf(int row) { return std::to_string(row + 1); }

    [[nodiscard]] ui::ImageView* imgView() const { return imgView_.lock().get(); }
    [[nodiscard]] ui::Label* nameLB() const { return nameLB_.lock().get(); }
    [[nodiscard]] ui::Button* xuanzheBtn() const { return xuanzheBtn_.lock().get(); }

private:
    std::weak_ptr<ui::ImageView> imgView_;
    std::weak_ptr<ui::Label> nameLB_;
    std::weak_ptr<ui::Button> xuanzheBtn_;
};
