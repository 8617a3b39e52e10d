/*
 * Builds the invitation-record cell from its layout, registering both label outlets before loading
 * so the load can connect them, then fills them from one record's member name and time.
 */
#include "mall/ZQShareRangCell.h"

ZQShareRangCell::ZQShareRangCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("userNameLB", userNameLB_);
    outlet("timeLB", timeLB_);
    loadContentLayout("ZQShareRangCell", *this);
}

void ZQShareRangCell::showRecord(const RowsData& row)
{
    if (auto* name = userNameLB()) {
        name->setText(row.MemberName().text());
    }
    if (auto* time = timeLB()) {
        time->setText(row.Instime().text());
    }
}
