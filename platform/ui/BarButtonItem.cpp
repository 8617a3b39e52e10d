/*
 * Builds bar items from a title, an image, a custom view or a system kind, and runs their action
 * through the owner. makeView turns an item into the view a bar shows. For plain items it wires a
 * system button back to the item's trigger, so a tap and a direct trigger take the same path.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Button.h"

#include <algorithm>
#include <functional>

namespace ui {

BarButtonItem::BarButtonItem(std::string title, Style style) : title_(std::move(title)), style_(style) {}

BarButtonItem::BarButtonItem(ImagePtr image, Style style) : image_(std::move(image)), style_(style) {}

BarButtonItem::BarButtonItem(ViewPtr customView) : customView_(std::move(customView)) {}

BarButtonItem::BarButtonItem(SystemItem item) : system_(item)
{
    // Only Done gets a title and style; space items keep an empty title and the Plain style.
    if (item == SystemItem::Done) {
        title_ = "完成";
        style_ = Style::Done;
    }
}

bool BarButtonItem::isSpace() const
{
    return system_ == SystemItem::FlexibleSpace || system_ == SystemItem::FixedSpace;
}

void BarButtonItem::setAction(core::Owner owner, Action action)
{
    owner_ = std::move(owner);
    action_ = std::move(action);
}

bool BarButtonItem::trigger()
{
    // A disabled item, or one without an action, reports false without touching the owner.
    if (!enabled_ || !action_) {
        return false;
    }
    // Copies: the action may replace itself.
    const auto owner = owner_;
    const auto action = action_;
    return owner.run([&] { action(*this); });
}

std::string BarButtonItem::displayText() const
{
    if (customView_) {
        // Depth-first search for the first non-empty display text in the custom view or any
        // descendant, in subview order.
        std::function<std::string(const View&)> firstText = [&](const View& v) -> std::string {
            if (!v.displayText().empty()) {
                return v.displayText();
            }
            for (const auto& child : v.subviews()) {
                if (auto text = firstText(*child); !text.empty()) {
                    return text;
                }
            }
            return {};
        };
        auto text = firstText(*customView_);
        if (!text.empty()) {
            return text;
        }
        const auto words = customView_->stateWords();
        // With no text anywhere, the view is shown by class name and state words, as "<ClassName
        // words>".
        return "<" + customView_->className() + (words.empty() ? "" : " " + words) + ">";
    }
    if (!title_.empty()) {
        return title_;
    }
    return image_ ? "<" + image_->name() + ">" : std::string();
}

ViewPtr BarButtonItem::makeView(const std::shared_ptr<BarButtonItem>& item)
{
    if (!item || item->isSpace()) {
        return nullptr;
    }
    if (item->customView()) {
        return item->customView();
    }
    // The title, image, Done font and enabled flag are copied into the button when it is made, so
    // later changes to the item don't reach a button already built.
    auto button = std::make_shared<Button>(Button::Type::System);
    button->setTitle(item->title(), ControlState::Normal);
    button->setImage(item->image(), ControlState::Normal);
    if (item->style() == Style::Done) {
        button->setTitleFont(Font::boldSystem(button->titleFont().size));
    }
    button->setEnabled(item->isEnabled());
    button->addTarget(item, [raw = item.get()](Control&) { raw->trigger(); }, TouchUpInside);
    button->sizeToFit();
    return button;
}

} // namespace ui
