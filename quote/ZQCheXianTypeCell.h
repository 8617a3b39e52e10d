#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// One coverage row, from the layout "ZQCheXianTypeCell": the coverage's
// name, its option button with an arrow, the no-deductible box with its
// label, and the on/off switch. The screen that shows it sets every view
// it relies on; the cell keeps no row state.
class ZQCheXianTypeCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr double kWiderName = 100;

    explicit ZQCheXianTypeCell(std::string reuseIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQCheXianTypeCell"; }

    [[nodiscard]] ui::Label* typeLB() const { return typeLB_.lock().get(); }
    [[nodiscard]] ui::Button* priceBtn() const { return priceBtn_.lock().get(); }
    [[nodiscard]] ui::ImageView* jiantouImage() const { return jiantouImage_.lock().get(); }
    [[nodiscard]] ui::Button* selectedBtn() const { return selectedBtn_.lock().get(); }
    [[nodiscard]] ui::Label* avoidLB() const { return avoidLB_.lock().get(); }
    [[nodiscard]] ui::Switch* selecedSwith() const { return selecedSwith_.lock().get(); }
    [[nodiscard]] ui::ImageView* leftImage() const { return leftImage_.lock().get(); }
    [[nodiscard]] ui::ImageView* rightImage() const { return rightImage_.lock().get(); }

    // The name label as wide as the layout gives it, or kWiderName wider.
    void setNameWidened(bool widened);

private:
    std::weak_ptr<ui::Label> typeLB_;
    std::weak_ptr<ui::Button> priceBtn_;
    std::weak_ptr<ui::ImageView> jiantouImage_;
    std::weak_ptr<ui::Button> selectedBtn_;
    std::weak_ptr<ui::Label> avoidLB_;
    std::weak_ptr<ui::Switch> selecedSwith_;
    std::weak_ptr<ui::ImageView> leftImage_;
    std::weak_ptr<ui::ImageView> rightImage_;
    double nameWidth_ = 0;
};
