#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

#include <functional>
#include <string>

namespace ui {

// What a screen shows in the navigation bar while it is on top: its title
// or title view, left and right items, and the back item that screens
// pushed over it show. Changes tell the bar showing the item.
class NavigationItem {
public:
    [[nodiscard]] const std::string& title() const { return title_; }
    void setTitle(std::string title);
    [[nodiscard]] const ViewPtr& titleView() const { return titleView_; }
    void setTitleView(ViewPtr view);
    [[nodiscard]] const BarButtonItemPtr& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(BarButtonItemPtr item, bool animated = false);
    [[nodiscard]] const BarButtonItemPtr& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(BarButtonItemPtr item, bool animated = false);
    [[nodiscard]] const BarButtonItemPtr& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(BarButtonItemPtr item);
    [[nodiscard]] bool hidesBackButton() const { return hidesBack_; }
    void setHidesBackButton(bool hides);

    // Called after every change (the navigation bar showing the item listens).
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    void notify();

    std::string title_;
    ViewPtr titleView_;
    BarButtonItemPtr left_;
    BarButtonItemPtr right_;
    BarButtonItemPtr back_;
    bool hidesBack_ = false;
    std::function<void()> changed_;
};

} // namespace ui
