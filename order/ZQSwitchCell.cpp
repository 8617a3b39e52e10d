/*
 * Binds the label and switch outlets, then loads the cell's layout.
 */
#include "order/ZQSwitchCell.h"

ZQSwitchCell::ZQSwitchCell() : TableViewCell(Style::Default, kIdentifier)
{
    outlet("describeLB", describeLB_);
    outlet("switchOn", switchOn_);
    loadContentLayout("ZQSwitchCell", *this);
}
