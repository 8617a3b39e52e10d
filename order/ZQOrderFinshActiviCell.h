#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// A prize or gift without a redemption code, from the layout
// "ZQOrderFinshActiviCell": its title, its detail and a share hint framed
// in orange, which a list that offers no share hides. The paid order
// detail shows the order's prize in it, the gift list its gifts.
class ZQOrderFinshActiviCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQOrderFinshActiviCell";
    static constexpr double kHeight = 60;

    ZQOrderFinshActiviCell();
    [[nodiscard]] std::string className() const override { return "ZQOrderFinshActiviCell"; }

    // Shows the title and the detail; the share hint shows when `shareable`.
    void show(const std::string& title, const std::string& content, bool shareable);

    [[nodiscard]] ui::Label* titleLB() const { return titleLB_.lock().get(); }
    [[nodiscard]] ui::Label* contentLB() const { return contentLB_.lock().get(); }
    [[nodiscard]] ui::Label* shareLB() const { return shareLB_.lock().get(); }

private:
    std::weak_ptr<ui::Label> titleLB_;
    std::weak_ptr<ui::Label> contentLB_;
    std::weak_ptr<ui::Label> shareLB_;
};
