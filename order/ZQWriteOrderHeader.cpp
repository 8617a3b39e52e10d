/*
 * Builds a section header from its layout and shows the given title in it.
 */
#include "order/ZQWriteOrderHeader.h"

ZQWriteOrderHeader::ZQWriteOrderHeader(const std::string& title)
{
    outlet("titleLB", titleLB_);
    loadLayout("WriteOrderHeader");
    if (auto* label = titleLB()) {
        label->setText(title);
    }
}
