/*
 * Shows the top screen's navigation item as up to three subviews: a left item or back button, a
 * title, and a right item. Looks come from the bar's own settings, falling back field by field to
 * one static Appearance that all bars share. showItems sets the items and hooks the top item's
 * change handler; rebuild then recreates the views and layoutSubviews places them. The text
 * getters describe the same state as strings for renderings.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/core/Owner.h"
#include "platform/ui/Label.h"

namespace ui {

NavigationBar::Appearance& NavigationBar::appearance()
{
    // Created on the first call; bars read it when queried, so a change reaches a bar the next
    // time it asks or rebuilds.
    static Appearance shared;
    return shared;
}

void NavigationBar::resetAppearance() { appearance() = {}; }

NavigationBar::NavigationBar() { setAutoresizingMask(FlexibleWidth); }

std::optional<Color> NavigationBar::barTintColor() const
{
    return own_.barTintColor ? own_.barTintColor : appearance().barTintColor;
}

std::optional<Color> NavigationBar::effectiveTintColor() const
{
    // Only the view's own tintColor overrides the app-wide tint; own_.tintColor is not consulted.
    if (tintColor()) {
        return tintColor();
    }
    return appearance().tintColor;
}

TextAttributes NavigationBar::titleTextAttributes() const
{
    // Merges field by field: with the bar's own colour set and no font, the colour is the bar's
    // and the font the app-wide one.
    TextAttributes attributes = appearance().titleTextAttributes;
    if (own_.titleTextAttributes.color) {
        attributes.color = own_.titleTextAttributes.color;
    }
    if (own_.titleTextAttributes.font) {
        attributes.font = own_.titleTextAttributes.font;
    }
    return attributes;
}

ImagePtr NavigationBar::shadowImage() const { return own_.shadowImage ? own_.shadowImage : appearance().shadowImage; }

ImagePtr NavigationBar::backgroundImage() const
{
    return own_.backgroundImage ? own_.backgroundImage : appearance().backgroundImage;
}

void NavigationBar::showItems(NavigationItem* topItem, NavigationItem* backItem, std::function<void()> goBack)
{
    // Clears the old item's handler so its later changes no longer rebuild this bar; the same item
    // keeps its handler, which is replaced below.
    if (top_ && top_ != topItem) {
        top_->setChangeHandler({});
    }
    top_ = topItem;
    back_ = backItem;
    goBack_ = std::move(goBack);
    if (top_) {
        // The handler captures this, so it is wrapped by core::whileAlive with the bar's weak
        // reference, since the item is not owned by the bar.
        top_->setChangeHandler(core::whileAlive(weak_from_this(), [this] { rebuild(); }));
    }
    rebuild();
}

std::string NavigationBar::backTitle() const
{
    if (!back_) {
        return {};
    }
    if (back_->backBarButtonItem()) {
        return back_->backBarButtonItem()->title();
    }
    return back_->title().empty() ? std::string("返回") : back_->title();
}

void NavigationBar::rebuild()
{
    // Starts from scratch each time: all subviews and the three side views are dropped, so an item
    // removed from the top item leaves no stale view.
    removeAllSubviews();
    left_.reset();
    right_.reset();
    title_.reset();
    if (!top_) {
        return;
    }
    if (top_->leftBarButtonItem()) {
        left_ = BarButtonItem::makeView(top_->leftBarButtonItem());
    } else if (back_ && !top_->hidesBackButton()) {
        auto button = std::make_shared<Button>(Button::Type::System);
        button->setTitle(backTitle(), ControlState::Normal);
        // Copies the callback into the button's closure; a later showItems builds a new button
        // rather than changing this one.
        auto goBack = goBack_;
        button->addTarget(core::Owner::none(), [goBack](Control&) {
            if (goBack) {
                goBack();
            }
        }, TouchUpInside);
        button->sizeToFit();
        left_ = button;
    }
    if (top_->titleView()) {
        title_ = top_->titleView();
    } else {
        auto label = std::make_shared<Label>();
        label->setText(top_->title());
        const auto attributes = titleTextAttributes();
        // Bold system 17 and black apply when neither the bar nor the appearance sets a font or
        // colour.
        label->setFont(attributes.font.value_or(Font::boldSystem(17)));
        label->setTextColor(attributes.color.value_or(Color::black()));
        label->setTextAlignment(TextAlignment::Center);
        label->sizeToFit();
        title_ = label;
    }
    right_ = BarButtonItem::makeView(top_->rightBarButtonItem());
    // The sides are added after the title, so they lie above it where they overlap.
    for (const auto& view : {title_, left_, right_}) {
        if (view) {
            addSubview(view);
        }
    }
    layoutSubviews();
}

void NavigationBar::layoutSubviews()
{
    const Rect b = bounds();
    const auto place = [&](const ViewPtr& view, double x) {
        if (!view) {
            return;
        }
        const Rect f = view->frame();
        // Each view keeps its size and is centred vertically: bar 44 high, view 30 high gives y 7.
        view->setFrame({x, (b.height() - f.height()) / 2, f.width(), f.height()});
    };
    place(left_, 8);
    if (right_) {
        // Right side 8 from the edge: bar 375 wide, view 60 wide gives x 307.
        place(right_, b.width() - 8 - right_->frame().width());
    }
    if (title_) {
        place(title_, (b.width() - title_->frame().width()) / 2);
    }
}

std::string NavigationBar::leftText() const
{
    if (!top_) {
        return {};
    }
    if (top_->leftBarButtonItem()) {
        return top_->leftBarButtonItem()->displayText();
    }
    // Without a left item, left_ exists only when the back button was built, so it renders as "< "
    // and the back title.
    return left_ ? "< " + backTitle() : std::string();
}

std::string NavigationBar::titleText() const
{
    if (!top_) {
        return {};
    }
    if (top_->titleView()) {
        const auto text = top_->titleView()->displayText();
        // A title view without text renders as its class name in angle brackets.
        return text.empty() ? "<" + top_->titleView()->className() + ">" : text;
    }
    return top_->title();
}

std::string NavigationBar::rightText() const
{
    return top_ && top_->rightBarButtonItem() ? top_->rightBarButtonItem()->displayText() : std::string();
}

} // namespace ui
