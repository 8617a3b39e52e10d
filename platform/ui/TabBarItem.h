#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <optional>
#include <string>

namespace ui {

// A screen's entry in the tab bar.
class TabBarItem {
public:
    // App-wide title colours per state; an item's own colours win.
    struct Appearance {
        std::optional<Color> normalTitleColor;
        std::optional<Color> selectedTitleColor;
    };
    [[nodiscard]] static Appearance& appearance();
    static void resetAppearance();

    [[nodiscard]] const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    [[nodiscard]] ImagePtr image() const { return image_; }
    void setImage(ImagePtr image) { image_ = std::move(image); }
    [[nodiscard]] ImagePtr selectedImage() const { return selectedImage_; }
    void setSelectedImage(ImagePtr image) { selectedImage_ = std::move(image); }
    [[nodiscard]] const std::string& badgeValue() const { return badge_; }
    void setBadgeValue(std::string badge) { badge_ = std::move(badge); }
    void setTitleColor(std::optional<Color> color, bool selected);

    // What shows, selected or not: the image (the selected image when
    // selected and set) and the title colour (own, app-wide, then the
    // platform's grey or blue).
    [[nodiscard]] ImagePtr imageShown(bool selected) const;
    [[nodiscard]] Color titleColorShown(bool selected) const;

private:
    std::string title_;
    ImagePtr image_;
    ImagePtr selectedImage_;
    std::string badge_;
    std::optional<Color> normalColor_;
    std::optional<Color> selectedColor_;
};

} // namespace ui
