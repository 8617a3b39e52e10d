/*
 * Builds the prize cell from its layout and frames its share hint in orange with rounded corners.
 * The outlets are bound before the layout loads, and `show` fills the cell for each row.
 */
#include "order/ZQOrderFinshActiviCell.h"

ZQOrderFinshActiviCell::ZQOrderFinshActiviCell() : TableViewCell(Style::Default, kIdentifier)
{
    outlet("titleLB", titleLB_);
    outlet("contentLB", contentLB_);
    outlet("shareLB", shareLB_);
    loadContentLayout("ZQOrderFinshActiviCell", *this);
    auto& hint = shareLB()->layer();
    hint.setBorderWidth(1);
    hint.setBorderColor(ui::Color::rgb(235, 91, 38));
    hint.setCornerRadius(3);
}

void ZQOrderFinshActiviCell::show(const std::string& title, const std::string& content, bool shareable)
{
    titleLB()->setText(title);
    contentLB()->setText(content);
    // The hint is hidden when `shareable` is false, so a reused cell drops a hint shown for the
    // row before.
    shareLB()->setHidden(!shareable);
}
