/*
 * Registers the two label outlets, then loads the layout that connects them by name.
 */
#include "quote/ZQInsuranceTypeCell.h"

ZQInsuranceTypeCell::ZQInsuranceTypeCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("userNameLB", userNameLB_);
    outlet("textLB", textLB_);
    loadContentLayout("ZQInsuranceTypeCell", *this);
}
