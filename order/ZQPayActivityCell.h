#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// A service of the membership offer, from the layout "ZQPayActivityCell":
// its title, its description wrapped over as many lines as it takes, and
// the mark of a service given free.
class ZQPayActivityCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQPayActivityCellIdentfier";
    // The row's height around its description.
    static constexpr double kHeightAroundDescription = 48;

    ZQPayActivityCell();
    [[nodiscard]] std::string className() const override { return "ZQPayActivityCell"; }

    void showService(const std::string& title, const std::string& description, bool free);
    // The height of a row showing the description: the description in the
    // system font of 16 wrapped at the screen's width less 30, plus 48.
    [[nodiscard]] static double heightFor(const std::string& description);

    [[nodiscard]] ui::Label* titleLB() const { return titleLB_.lock().get(); }
    [[nodiscard]] ui::Label* descriptionLB() const { return descriptionLB_.lock().get(); }
    [[nodiscard]] ui::Label* zengLB() const { return zengLB_.lock().get(); }

private:
    std::weak_ptr<ui::Label> titleLB_;
    std::weak_ptr<ui::Label> descriptionLB_;
    std::weak_ptr<ui::Label> zengLB_;
};
