/*
 * Builds the selectable row's label and check button from its named layout.
 */
#include "order/ZQOrderSelectedCell.h"

ZQOrderSelectedCell::ZQOrderSelectedCell() : TableViewCell(Style::Default, kIdentifier)
{
    outlet("textLB", textLB_);
    outlet("selectBtn", selectBtn_);
    loadContentLayout("ZQOrderSelectedCell", *this);
}
