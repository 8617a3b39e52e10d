#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// One cover or gift of an insurer on the quote detail, from the layout
// "ZQBaoXianDetailsCell": its name (`textLB`), its price (`messageLB`) and
// the strike line (`drawLineImage`) over a cover that an own item replaces.
class ZQBaoXianDetailsCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    explicit ZQBaoXianDetailsCell(std::string reuseIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQBaoXianDetailsCell"; }

    // The name and price; a replaced cover is struck through in grey.
    void show(const std::string& name, const std::string& price, bool replaced);

    [[nodiscard]] ui::Label* textLB() const { return textLB_.lock().get(); }
    [[nodiscard]] ui::Label* messageLB() const { return messageLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* drawLineImage() const { return drawLineImage_.lock().get(); }

private:
    std::weak_ptr<ui::Label> textLB_;
    std::weak_ptr<ui::Label> messageLB_;
    std::weak_ptr<ui::ImageView> drawLineImage_;
    // The labels' colours as the layout has them.
    ui::Color textColor_;
    ui::Color messageColor_;
};
