/*
 * Registers both label outlets, then loads the "ZQPointsIncomCell" layout that fills them.
 */
#include "account/ZQPointsIncomCell.h"

ZQPointsIncomCell::ZQPointsIncomCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("sorceLB", sorceLB_);
    outlet("textLB", textLB_);
    loadContentLayout("ZQPointsIncomCell", *this);
}
