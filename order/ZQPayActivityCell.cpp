/*
 * Fills a membership service row and sizes its description label to the wrapped text, using the
 * same measure that gives the row's height.
 */
#include "order/ZQPayActivityCell.h"

#include "platform/ui/TextMeasure.h"
#include "shell/ZQUtils.h"

ZQPayActivityCell::ZQPayActivityCell() : TableViewCell(Style::Default, kIdentifier)
{
    outlet("titleLB", titleLB_);
    outlet("descriptionLB", descriptionLB_);
    outlet("zengLB", zengLB_);
    loadContentLayout("ZQPayActivityCell", *this);
    setSelectionStyle(SelectionStyle::None);
}

void ZQPayActivityCell::showService(const std::string& title, const std::string& description, bool free)
{
    titleLB()->setText(title);
    descriptionLB()->setText(description);
    auto frame = descriptionLB()->frame();
    // heightFor adds 48 around the text, so subtracting it leaves the text's own height; an empty
    // description gets 0.
    frame.size.height = heightFor(description) - kHeightAroundDescription;
    descriptionLB()->setFrame(frame);
    zengLB()->setHidden(!free);
}

double ZQPayActivityCell::heightFor(const std::string& description)
{
    // With no text to measure, the height is just the 48 around it.
    if (description.empty()) {
        return kHeightAroundDescription;
    }
    // On a 375-wide screen the text wraps at 345, with no limit on height.
    const double width = ZQUtils::GetScreeWidth() - 30;
    return ui::textmeasure::boundingSize(description, ui::Font::system(16), {width, 0}).height +
           kHeightAroundDescription;
}
