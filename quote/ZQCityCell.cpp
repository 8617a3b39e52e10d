/*
 * Binds the tick image, loads the layout and greys the text; setSelected shows the tick and turns
 * the name orange (235, 91, 38) when selected, dark grey otherwise.
 */
#include "quote/ZQCityCell.h"

#include "platform/ui/Label.h"

ZQCityCell::ZQCityCell() : TableViewCell(Style::Default, kIdentifier)
{
    outlet("flagIV", flagIV_);
    loadContentLayout("ZQCityCell", *this);
    textLabel().setTextColor(ui::Color::darkGray());
}

void ZQCityCell::setSelected(bool selected, bool animated)
{
    TableViewCell::setSelected(selected, animated);
    if (auto* flag = flagIV()) {
        flag->setHidden(!selected);
    }
    textLabel().setTextColor(selected ? ui::Color::rgb(235, 91, 38) : ui::Color::darkGray());
}
