/*
 * Binds the coverage row's eight views and loads its layout. It records the name label's laid-out
 * width and gives the price button a thin light-grey rounded border. setNameWidened always starts
 * from that recorded width, so repeated calls never add up.
 */
#include "quote/ZQCheXianTypeCell.h"

ZQCheXianTypeCell::ZQCheXianTypeCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("typeLB", typeLB_);
    outlet("priceBtn", priceBtn_);
    outlet("jiantouImage", jiantouImage_);
    outlet("selectedBtn", selectedBtn_);
    outlet("avoidLB", avoidLB_);
    outlet("selecedSwith", selecedSwith_);
    outlet("leftImage", leftImage_);
    outlet("rightImage", rightImage_);
    loadContentLayout("ZQCheXianTypeCell", *this);
    if (auto* name = typeLB()) {
        // Read after the layout loads, when the label has its layout frame; it stays 0 if the
        // label is missing.
        nameWidth_ = name->frame().width();
    }
    if (auto* price = priceBtn()) {
        price->layer().setCornerRadius(3);
        price->layer().setBorderWidth(1);
        price->layer().setBorderColor(ui::Color::lightGray());
    }
}

void ZQCheXianTypeCell::setNameWidened(bool widened)
{
    auto* name = typeLB();
    if (!name) {
        return;
    }
    ui::Rect frame = name->frame();
    frame.size.width = nameWidth_ + (widened ? kWiderName : 0);
    name->setFrame(frame);
}
