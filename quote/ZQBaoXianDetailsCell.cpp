/*
 * A table cell that shows a cover's name and price from its layout, greyed and struck through when
 * the cover is replaced.
 */
#include "quote/ZQBaoXianDetailsCell.h"

namespace {

const ui::Color kReplacedGrey = ui::Color::rgb(148, 146, 146);

} // namespace

ZQBaoXianDetailsCell::ZQBaoXianDetailsCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("textLB", textLB_);
    outlet("messageLB", messageLB_);
    outlet("drawLineImage", drawLineImage_);
    loadContentLayout("ZQBaoXianDetailsCell", *this);
    setSelectionStyle(SelectionStyle::None);
    // The colours are read after the layout has loaded, so the ones saved are the layout's own.
    textColor_ = textLB()->textColor();
    messageColor_ = messageLB()->textColor();
}

void ZQBaoXianDetailsCell::show(const std::string& name, const std::string& price, bool replaced)
{
    textLB()->setText(name);
    messageLB()->setText(price);
    drawLineImage()->setHidden(!replaced);
    // A cover that is not replaced gets the saved colours back, so a reused cell that was greyed
    // does not stay grey.
    textLB()->setTextColor(replaced ? kReplacedGrey : textColor_);
    messageLB()->setTextColor(replaced ? kReplacedGrey : messageColor_);
}
