#pragma once

#include "platform/core/Owner.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

// A button of a navigation bar or a toolbar: a title or an image with an
// action, a custom view (which then handles its own touches), or one of the
// system's items: the Done button (reading "完成", as the phone shows it in
// the app's Chinese locale), and the spaces that place a toolbar's
// buttons (a flexible space takes its share of the room left over; a fixed
// space is `width` wide).
class BarButtonItem {
public:
    using Action = std::function<void(BarButtonItem& item)>;
    enum class Style { Plain, Bordered, Done };
    enum class SystemItem { Done, FlexibleSpace, FixedSpace };

    BarButtonItem(std::string title, Style style = Style::Plain);
    explicit BarButtonItem(ImagePtr image, Style style = Style::Plain);
    explicit BarButtonItem(ViewPtr customView);
    explicit BarButtonItem(SystemItem item);

    [[nodiscard]] const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    [[nodiscard]] ImagePtr image() const { return image_; }
    [[nodiscard]] Style style() const { return style_; }
    [[nodiscard]] const ViewPtr& customView() const { return customView_; }
    [[nodiscard]] std::optional<SystemItem> systemItem() const { return system_; }
    // A flexible or fixed space: no button, only room.
    [[nodiscard]] bool isSpace() const;
    // The width of a fixed space (0 for other items: they take their own).
    [[nodiscard]] double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] std::optional<Color> tintColor() const { return tint_; }
    void setTintColor(std::optional<Color> color) { tint_ = color; }
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The action, skipped once `owner` is gone.
    void setAction(core::Owner owner, Action action);
    [[nodiscard]] bool hasAction() const { return static_cast<bool>(action_); }
    // A tap on the item: runs the action when enabled; true when it ran.
    bool trigger();
    // The text shown for the item: its title, its image name, or the custom view's text.
    [[nodiscard]] std::string displayText() const;

    // The view a bar shows for the item: its custom view, else a system
    // button that triggers the item; null for spaces.
    [[nodiscard]] static ViewPtr makeView(const std::shared_ptr<BarButtonItem>& item);

private:
    std::string title_;
    ImagePtr image_;
    Style style_ = Style::Plain;
    ViewPtr customView_;
    std::optional<SystemItem> system_;
    double width_ = 0;
    bool enabled_ = true;
    std::optional<Color> tint_;
    int tag_ = 0;
    core::Owner owner_ = core::Owner::none();
    Action action_;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

} // namespace ui
