#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

#include <string>
#include <vector>

namespace ui {

inline constexpr double kToolbarHeight = 44;

// A bar of items, as the pickers of the app carry above their wheels: its
// items are placed left to right (a flexible space pushes what follows to
// the right), each button triggering its item. Views added by the screen
// (a title label) stay beside the item views.
class Toolbar : public View {
public:
    Toolbar();
    explicit Toolbar(Rect frame);
    [[nodiscard]] std::string className() const override { return "Toolbar"; }

    [[nodiscard]] const std::vector<BarButtonItemPtr>& items() const { return items_; }
    void setItems(std::vector<BarButtonItemPtr> items, bool animated = false);
    [[nodiscard]] std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> color) { barTint_ = color; }

    // The view showing the item (null for spaces and items not on the bar).
    [[nodiscard]] View* viewForItem(const BarButtonItem& item) const;
    // Whether the view is one the toolbar made or placed for an item.
    [[nodiscard]] bool isItemView(const View& view) const;
    // The item showing the text (its title, image name or custom view's
    // text); null when none.
    [[nodiscard]] BarButtonItem* itemShowing(const std::string& text) const;
    // The items for renderings: "[取消] ~ [完成]", a flexible space as "~",
    // fixed spaces left out.
    [[nodiscard]] std::string itemsText() const;

    void layoutSubviews() override;

private:
    struct Placed {
        BarButtonItemPtr item;
        ViewPtr view;
    };

    std::vector<BarButtonItemPtr> items_;
    std::vector<Placed> placed_;
    std::optional<Color> barTint_;
};

using ToolbarPtr = std::shared_ptr<Toolbar>;

} // namespace ui
