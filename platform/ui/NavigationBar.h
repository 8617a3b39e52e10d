#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

#include <functional>
#include <optional>

namespace ui {

inline constexpr double kNavigationBarHeight = 44;

// The bar at the top of a navigation controller: the top screen's title
// (or title view), its left item or else a back button, and its right item.
// Its looks come from its own settings, else the app-wide appearance.
class NavigationBar : public View {
public:
    struct Appearance {
        std::optional<Color> barTintColor;
        std::optional<Color> tintColor;
        TextAttributes titleTextAttributes;
        ImagePtr shadowImage;
        ImagePtr backgroundImage;
    };
    // App-wide defaults for every bar.
    [[nodiscard]] static Appearance& appearance();
    static void resetAppearance();

    NavigationBar();
    [[nodiscard]] std::string className() const override { return "NavigationBar"; }

    [[nodiscard]] bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    void setBarTintColor(std::optional<Color> color) { own_.barTintColor = color; }
    void setTitleTextAttributes(TextAttributes attributes) { own_.titleTextAttributes = attributes; }
    void setShadowImage(ImagePtr image) { own_.shadowImage = std::move(image); }
    void setBackgroundImage(ImagePtr image) { own_.backgroundImage = std::move(image); }

    // What is in force: the bar's own value, else the app-wide one.
    [[nodiscard]] std::optional<Color> barTintColor() const;
    [[nodiscard]] std::optional<Color> effectiveTintColor() const;
    [[nodiscard]] TextAttributes titleTextAttributes() const;
    [[nodiscard]] ImagePtr shadowImage() const;
    [[nodiscard]] ImagePtr backgroundImage() const;

    // Shows the item of the top screen; `backItem` is the item of the screen
    // below (null for a root), whose back item or title names the back
    // button that `goBack` answers.
    void showItems(NavigationItem* topItem, NavigationItem* backItem, std::function<void()> goBack);
    [[nodiscard]] NavigationItem* topItem() const { return top_; }

    // Texts for renderings: the left side, the title, the right side.
    [[nodiscard]] std::string leftText() const;
    [[nodiscard]] std::string titleText() const;
    [[nodiscard]] std::string rightText() const;
    // The view showing a side's item, to tap (null when none).
    [[nodiscard]] View* leftView() const { return left_.get(); }
    [[nodiscard]] View* rightView() const { return right_.get(); }

    void layoutSubviews() override;

private:
    void rebuild();
    [[nodiscard]] std::string backTitle() const;

    Appearance own_;
    bool translucent_ = true;
    NavigationItem* top_ = nullptr;
    NavigationItem* back_ = nullptr;
    std::function<void()> goBack_;
    ViewPtr left_;
    ViewPtr title_;
    ViewPtr right_;
};

} // namespace ui
