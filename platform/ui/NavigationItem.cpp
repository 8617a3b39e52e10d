/*
 * Each setter stores its value and then calls the change handler, so the bar showing the item
 * rebuilds after every change, even one that sets the same value.
 */
#include "platform/ui/NavigationItem.h"

namespace ui {

void NavigationItem::notify()
{
    if (changed_) {
        // Runs a copy, so a handler that replaces or clears changed_ while running does not
        // destroy the function being run.
        auto handler = changed_;
        handler();
    }
}

void NavigationItem::setTitle(std::string title)
{
    title_ = std::move(title);
    notify();
}

void NavigationItem::setTitleView(ViewPtr view)
{
    titleView_ = std::move(view);
    notify();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItemPtr item, bool)
{
    left_ = std::move(item);
    notify();
}

void NavigationItem::setRightBarButtonItem(BarButtonItemPtr item, bool)
{
    right_ = std::move(item);
    notify();
}

void NavigationItem::setBackBarButtonItem(BarButtonItemPtr item)
{
    back_ = std::move(item);
    notify();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    hidesBack_ = hides;
    notify();
}

} // namespace ui
