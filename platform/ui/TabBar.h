#pragma once

#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <functional>
#include <vector>

namespace ui {

inline constexpr double kTabBarHeight = 49;

// The bar of tabs at the bottom of a tab bar controller: one equal slot
// per item; a tap on a slot tells the controller its index.
class TabBar : public View {
public:
    TabBar();
    [[nodiscard]] std::string className() const override { return "TabBar"; }

    void setItems(std::vector<TabBarItem*> items) { items_ = std::move(items); }
    [[nodiscard]] const std::vector<TabBarItem*>& items() const { return items_; }
    [[nodiscard]] int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index) { selected_ = index; }
    [[nodiscard]] bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    [[nodiscard]] std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> color) { barTint_ = color; }
    void setTapHandler(std::function<void(int index)> handler) { onTap_ = std::move(handler); }

    // The slot under a point of the bar (-1 when none).
    [[nodiscard]] int indexAt(Point point) const;
    // The centre of a slot, in the bar's coordinates.
    [[nodiscard]] Point centerOfItem(int index) const;
    bool handleTap(Point point) override;

private:
    std::vector<TabBarItem*> items_;
    int selected_ = 0;
    bool translucent_ = true;
    std::optional<Color> barTint_;
    std::function<void(int)> onTap_;
};

} // namespace ui
