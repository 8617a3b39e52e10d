/*
 * A table cell that binds four labels by name, then loads the layout "ZQPointsExpenseCell" into
 * itself.
 */
#include "account/ZQPointsExpenseCell.h"

ZQPointsExpenseCell::ZQPointsExpenseCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("upLeftLB", upLeftLB_);
    outlet("upRightLB", upRightLB_);
    outlet("downLeftLB", downLeftLB_);
    outlet("downRightLB", downRightLB_);
    loadContentLayout("ZQPointsExpenseCell", *this);
}
