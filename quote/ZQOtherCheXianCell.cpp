/*
 * Binds the layout's labels, tag buttons, badge buttons and five star buttons by name, then loads
 * the layout and styles the three tags. lightStars and showBadges then set the stars and badges
 * from a count and picture names whenever a row is drawn.
 */
#include "quote/ZQOtherCheXianCell.h"

#include "quote/ZQQuoteTag.h"

ZQOtherCheXianCell::ZQOtherCheXianCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("chexianNameLB", chexianNameLB_);
    outlet("rebatesLB", rebatesLB_);
    outlet("priceLB", priceLB_);
    outlet("originPriceLB", originPriceLB_);
    outlet("allCountryBtn", allCountryBtn_);
    outlet("localBtn", localBtn_);
    outlet("thirdBtn", thirdBtn_);
    outlet("leftBtn", leftBtn_);
    outlet("middleBtn", middleBtn_);
    outlet("rightBtn", rightBtn_);
    outlet("firstStar", stars_[0]);
    outlet("secondStar", stars_[1]);
    outlet("thirdStar", stars_[2]);
    outlet("forthStar", stars_[3]);
    outlet("fifthStar", stars_[4]);
    loadContentLayout("ZQOtherCheXianCell", *this);
    setSelectionStyle(SelectionStyle::None);
    // Styled after the layout is loaded, when the tag outlets are connected.
    for (auto* tag : {allCountryBtn(), localBtn(), thirdBtn()}) {
        styleQuoteTag(tag);
    }
}

ui::Button* ZQOtherCheXianCell::star(int index) const
{
    // An index outside 0 to 4 gives null, which lightStars skips.
    return index >= 0 && index < kStars ? stars_[static_cast<std::size_t>(index)].lock().get() : nullptr;
}

void ZQOtherCheXianCell::lightStars(int count)
{
    // Every star is set on each call, so a reused cell keeps no stale lit stars. A count of 3
    // lights stars 0 to 2, 0 or less lights none, and 7 lights all five.
    for (int i = 0; i < kStars; ++i) {
        if (auto* button = star(i)) {
            button->setSelected(i < count);
        }
    }
}

void ZQOtherCheXianCell::showBadges(const std::vector<std::string>& pictures)
{
    const std::array<ui::Button*, 3> badges{leftBtn(), middleBtn(), rightBtn()};
    for (std::size_t i = 0; i < badges.size(); ++i) {
        // Two pictures fill left and middle and hide right; pictures beyond three are ignored.
        const bool shown = i < pictures.size();
        badges[i]->setHidden(!shown);
        if (shown) {
            badges[i]->setImage(ui::Image::named(pictures[i]), ui::ControlState::Normal);
        }
    }
}
