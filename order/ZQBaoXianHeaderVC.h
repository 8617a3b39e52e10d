#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ZQLayoutView.h"

#include <memory>
#include <string>

// A section header from the layout "ZQBaoXianHeaderVC": the section's
// title, an activity label, a note on the right, and the right arrow of a
// folded section or the down arrow of an unfolded one. The screen sets
// the texts, the arrows, the tag (its section) and a tap recognizer.
class ZQBaoXianHeaderVC : public ZQLayoutView {
public:
    ZQBaoXianHeaderVC();
    [[nodiscard]] std::string className() const override { return "ZQBaoXianHeaderVC"; }

    // A header showing only the section's title, without arrows.
    [[nodiscard]] static std::shared_ptr<ZQBaoXianHeaderVC> titled(const std::string& title);

    // The down arrow while the section is unfolded, else the right arrow.
    void showUnfolded(bool unfolded);
    // Neither arrow.
    void hideArrows();

    [[nodiscard]] ui::Label* nameLB() const { return nameLB_.lock().get(); }
    [[nodiscard]] ui::Label* huodonLB() const { return huodonLB_.lock().get(); }
    [[nodiscard]] ui::Label* grayLB() const { return grayLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* jiantouImage() const { return jiantouImage_.lock().get(); }
    [[nodiscard]] ui::ImageView* jiatouXiaImage() const { return jiatouXiaImage_.lock().get(); }

private:
    std::weak_ptr<ui::Label> nameLB_;
    std::weak_ptr<ui::Label> huodonLB_;
    std::weak_ptr<ui::Label> grayLB_;
    std::weak_ptr<ui::ImageView> jiantouImage_;
    std::weak_ptr<ui::ImageView> jiatouXiaImage_;
};
