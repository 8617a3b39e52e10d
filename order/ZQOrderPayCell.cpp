#include "order/ZQOrderPayCell.h"

ZQOrderPayCell::ZQOrderPayCell() : TableViewCell(Style::Default, kIdentifier)
{
    outlet("imgView", imgView_);
    outlet("nameLB", nameLB_);
    outlet("xuanzheBtn", xuanzheBtn_);
    loadContentLayout("ZQOrderPayCell", *this);
}
