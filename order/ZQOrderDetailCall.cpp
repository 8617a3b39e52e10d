/*
 * Binds the two label outlets, then loads the row's layout, keeping the reuse identifier it is
 * given.
 */
#include "order/ZQOrderDetailCall.h"

ZQOrderDetailCall::ZQOrderDetailCall(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("textLB", textLB_);
    outlet("detailLB", detailLB_);
    loadContentLayout("ZQOrderDetailCall", *this);
}
