#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// One service on the insurer service tab, from the layout "ZQServiceCell":
// its title over its description, which wraps at the screen's width less
// 20 points. The row grows by what the description needs beyond one line.
class ZQServiceCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    // The description's height that the layout's row already holds.
    static constexpr double kOneLineHeight = 24;

    explicit ZQServiceCell(std::string reuseIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQServiceCell"; }

    // Shows the service and sizes the row to it: the layout's height, plus
    // the description's fitted height less one line's when it needs more.
    void show(const std::string& title, const std::string& service);

    [[nodiscard]] ui::Label* titleLB() const { return titleLB_.lock().get(); }
    [[nodiscard]] ui::Label* contentLB() const { return contentLB_.lock().get(); }

private:
    std::weak_ptr<ui::Label> titleLB_;
    std::weak_ptr<ui::Label> contentLB_;
    double layoutHeight_ = 0;
};
