#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/OwnerGuard.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

// A button of a navigation bar: a title or an image with an action, or a
// custom view (which then handles its own touches).
class BarButtonItem {
public:
    using Action = std::function<void(BarButtonItem& item)>;
    enum class Style { Plain, Bordered, Done };

    BarButtonItem(std::string title, Style style = Style::Plain);
    explicit BarButtonItem(ImagePtr image, Style style = Style::Plain);
    explicit BarButtonItem(ViewPtr customView);

    [[nodiscard]] const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    [[nodiscard]] ImagePtr image() const { return image_; }
    [[nodiscard]] Style style() const { return style_; }
    [[nodiscard]] const ViewPtr& customView() const { return customView_; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] std::optional<Color> tintColor() const { return tint_; }
    void setTintColor(std::optional<Color> color) { tint_ = color; }
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The action, skipped once `owner` (when given) is gone.
    void setAction(std::weak_ptr<const void> owner, Action action);
    [[nodiscard]] bool hasAction() const { return static_cast<bool>(action_); }
    // A tap on the item: runs the action when enabled; true when it ran.
    bool trigger();
    // The text shown for the item: its title, its image name, or the custom view's text.
    [[nodiscard]] std::string displayText() const;

private:
    std::string title_;
    ImagePtr image_;
    Style style_ = Style::Plain;
    ViewPtr customView_;
    bool enabled_ = true;
    std::optional<Color> tint_;
    int tag_ = 0;
    OwnerGuard owner_;
    Action action_;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

} // namespace ui
