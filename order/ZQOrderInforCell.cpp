/*
 * Binds the label and the text field, then loads the row's layout.
 */
#include "order/ZQOrderInforCell.h"

ZQOrderInforCell::ZQOrderInforCell() : TableViewCell(Style::Default, kIdentifier)
{
    outlet("textLB", textLB_);
    outlet("detailTF", detailTF_);
    loadContentLayout("ZQOrderInforCell", *this);
}
