/*
 * Works out what a tab item shows: its image by state, and its title colour from the item's own
 * colour for that state, else the app-wide Appearance shared by every item, else a fixed grey or
 * blue.
 */
#include "platform/ui/TabBarItem.h"

namespace ui {

TabBarItem::Appearance& TabBarItem::appearance()
{
    // A function-local static gives one Appearance for the whole program, made on first use.
    static Appearance shared;
    return shared;
}

void TabBarItem::resetAppearance() { appearance() = {}; }

void TabBarItem::setTitleColor(std::optional<Color> color, bool selected)
{
    (selected ? selectedColor_ : normalColor_) = color;
}

ImagePtr TabBarItem::imageShown(bool selected) const
{
    return selected && selectedImage_ ? selectedImage_ : image_;
}

Color TabBarItem::titleColorShown(bool selected) const
{
    const auto& own = selected ? selectedColor_ : normalColor_;
    if (own) {
        return *own;
    }
    const auto& shared = selected ? appearance().selectedTitleColor : appearance().normalTitleColor;
    if (shared) {
        return *shared;
    }
    return selected ? Color::rgb(0, 122, 255) : Color::rgb(146, 146, 146);
}

} // namespace ui
