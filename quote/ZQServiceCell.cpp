/*
 * Loads the cell from its layout, remembers the layout's row height, and on each show resizes the
 * description label and the row from the text's fitted height.
 */
#include "quote/ZQServiceCell.h"

#include "shell/ZQUtils.h"

#include <algorithm>

namespace {

// More room than any service text needs.
constexpr double kTallestText = 10000;

} // namespace

ZQServiceCell::ZQServiceCell(std::string reuseIdentifier) : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("titleLB", titleLB_);
    outlet("contentLB", contentLB_);
    loadContentLayout("ZQServiceCell", *this);
    setSelectionStyle(SelectionStyle::None);
    // The height is taken right after the layout loads, before any show, so later growth always
    // starts from the layout's own row height.
    layoutHeight_ = frame().height();
}

void ZQServiceCell::show(const std::string& title, const std::string& service)
{
    titleLB()->setText(title);
    auto& content = *contentLB();
    content.setText(service);
    const double maxWidth = ZQUtils::GetScreeWidth() - 20;
    const ui::Size fitted = content.sizeThatFits({maxWidth, kTallestText});
    // The label is never shorter than one line: a fitted height of 15 still gives a 24-point
    // label.
    content.setFrame({content.frame().origin, {maxWidth, std::max(fitted.height, kOneLineHeight)}});
    // For example, a description that fits in 60 points adds 36 to the row; one that fits in 20
    // adds nothing.
    const double extra = fitted.height > kOneLineHeight ? fitted.height - kOneLineHeight : 0;
    setFrame({{0, 0}, {frame().width(), layoutHeight_ + extra}});
    layoutIfNeeded();
}
