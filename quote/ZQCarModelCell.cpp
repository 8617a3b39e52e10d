/*
 * Binds the layout's label and tick button, then loads its "ZQCarModelCell" layout.
 */
#include "quote/ZQCarModelCell.h"

ZQCarModelCell::ZQCarModelCell() : TableViewCell(Style::Default, kIdentifier)
{
    outlet("textLB", textLB_);
    outlet("xuanzhoBtn", xuanzhoBtn_);
    loadContentLayout("ZQCarModelCell", *this);
}
