/*
 * Registers the name and points label outlets, then loads the cell's layout into itself.
 */
#include "quote/ZQCheXianJQCell.h"

ZQCheXianJQCell::ZQCheXianJQCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("textLb", textLb_);
    outlet("moneyLB", moneyLB_);
    loadContentLayout("ZQCheXianJQCell", *this);
}
