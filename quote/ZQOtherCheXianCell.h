#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// One insurer on the quote list, from the layout "ZQOtherCheXianCell": its
// name, stars, badges (discount, gift, rebate), points rebate, three tags,
// and its premium over the struck base price. The screen sets every view
// it relies on; the cell keeps no row state.
class ZQOtherCheXianCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr int kStars = 5;

    explicit ZQOtherCheXianCell(std::string reuseIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQOtherCheXianCell"; }

    // The first `count` stars lit, the others not.
    void lightStars(int count);
    // The badge pictures filling the badge buttons from the left; the
    // buttons left over hidden.
    void showBadges(const std::vector<std::string>& pictures);

    [[nodiscard]] ui::Label* chexianNameLB() const { return chexianNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* rebatesLB() const { return rebatesLB_.lock().get(); }
    [[nodiscard]] ui::Label* priceLB() const { return priceLB_.lock().get(); }
    [[nodiscard]] ui::Label* originPriceLB() const { return originPriceLB_.lock().get(); }
    [[nodiscard]] ui::Button* allCountryBtn() const { return allCountryBtn_.lock().get(); }
    [[nodiscard]] ui::Button* localBtn() const { return localBtn_.lock().get(); }
    [[nodiscard]] ui::Button* thirdBtn() const { return thirdBtn_.lock().get(); }
    [[nodiscard]] ui::Button* leftBtn() const { return leftBtn_.lock().get(); }
    [[nodiscard]] ui::Button* middleBtn() const { return middleBtn_.lock().get(); }
    [[nodiscard]] ui::Button* rightBtn() const { return rightBtn_.lock().get(); }
    // firstStar to fifthStar, in order.
    [[nodiscard]] ui::Button* star(int index) const;

private:
    std::weak_ptr<ui::Label> chexianNameLB_;
    std::weak_ptr<ui::Label> rebatesLB_;
    std::weak_ptr<ui::Label> priceLB_;
    std::weak_ptr<ui::Label> originPriceLB_;
    std::weak_ptr<ui::Button> allCountryBtn_;
    std::weak_ptr<ui::Button> localBtn_;
    std::weak_ptr<ui::Button> thirdBtn_;
    std::weak_ptr<ui::Button> leftBtn_;
    std::weak_ptr<ui::Button> middleBtn_;
    std::weak_ptr<ui::Button> rightBtn_;
    std::array<std::weak_ptr<ui::Button>, kStars> stars_;
};
