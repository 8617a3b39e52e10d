/*
 * A popover menu built in three steps. initWithPoint stores the point and titles and sizes the
 * frame; show puts a full-screen button overlay holding the menu on the key window and animates it
 * in; a row pick or an overlay tap dismisses it. The menu is its own table data source and
 * delegate. It holds the overlay only weakly, so the window's view tree keeps it alive while it
 * shows. Delayed animation steps go through later, which drops them once the menu is gone.
 */
#include "shell/KPMenuView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/Window.h"
#include "shell/ViewUtils.h"

#include <algorithm>

KPMenuView::KPMenuView(ui::Rect frame) : ui::View(frame) { setBackgroundColor(ui::Color::clear()); }

std::shared_ptr<KPMenuView> KPMenuView::initWithPoint(ui::Point point, std::vector<std::string> titles,
                                                      std::optional<std::vector<std::string>> images)
{
    auto menu = std::make_shared<KPMenuView>();
    menu->showPoint_ = point;
    menu->titleArray_ = std::move(titles);
    menu->imageArray_ = std::move(images);
    // The frame is computed from the titles and images, so they must be stored first.
    menu->setFrame(menu->getViewFrame());
    return menu;
}

bool KPMenuView::showsImages() const
{
    // Icons show only when the image names match the titles one for one; without images this holds
    // only for an empty menu.
    const std::size_t images = imageArray_ ? imageArray_->size() : 0;
    return images == titleArray_.size();
}

double KPMenuView::menuWidth() const
{
    double textWidth = 0;
    for (const auto& title : titleArray_) {
        const ui::Size size = ui::textmeasure::boundingSize(title, ui::Font::system(16), {300, 100});
        textWidth = std::max(textWidth, size.width);
    }
    // Example: a widest title of 100 points gives a width of 185 with icons and 130 without.
    return textWidth + (showsImages() ? 85 : 30);
}

// Example: three rows give 44 × 3 + 12 = 144.
double KPMenuView::menuHeight() const { return kRowHeight * static_cast<double>(titleArray_.size()) + 12; }

ui::Rect KPMenuView::listFrame() const
{
    const ui::Rect f = frame();
    return {2, 12, f.width() - 4, f.height() + 8};
}

ui::Rect KPMenuView::getViewFrame() const
{
    const double width = menuWidth();
    // Example: width 130, point x 350, current origin x 0. The candidate is 325; 325 + 130 passes
    // 414, so x becomes 284.
    const double candidate = ViewUtils::origin(*this).x > 230 ? showPoint_.x : showPoint_.x - 25;
    double x = std::max(5.0, candidate);
    if (x + width > kRightBound) {
        x = kRightBound - width;
    }
    return {x, showPoint_.y, width, menuHeight()};
}

const ui::TableViewPtr& KPMenuView::tableView()
{
    if (tableView_) {
        return tableView_;
    }
    // Made once and then reused. Scrolling is off because the menu's height fits every row.
    tableView_ = std::make_shared<ui::TableView>(listFrame(), ui::TableView::Style::Plain);
    const auto self = std::static_pointer_cast<KPMenuView>(sharedSelf());
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    tableView_->setBounces(false);
    tableView_->setShowsHorizontalScrollIndicator(false);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setScrollEnabled(false);
    tableView_->setBackgroundColor(ui::Color::clear());
    return tableView_;
}

void KPMenuView::later(core::Millis delay, std::function<void()> step)
{
    (void)core::RunLoop::main().postAfter(delay, weak_from_this(), std::move(step));
}

void KPMenuView::show()
{
    auto* window = ui::Application::shared().keyWindow();
    // Without a key window nothing is shown and no overlay is made.
    if (!window) {
        return;
    }
    auto overlay = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Screen::main().bounds());
    handerView_ = overlay;
    overlay->setBackgroundColor(ui::Color::clear());
    overlay->addTarget(weak_from_this(), [this](ui::Control&) { dismiss(); }, ui::TouchUpInside);
    overlay->addSubview(sharedSelf());
    window->addSubview(overlay);

    // The growth starts from the arrow's tip: the anchor moves there and the
    // layer keeps its position, which moves the frame before it is set again.
    const ui::Rect before = getViewFrame();
    setFrame(before);
    const ui::Point local = convertPointFrom(showPoint_, overlay.get());
    // Example: a point 60 from the left edge and at the top of a 120-wide frame gives the anchor
    // (0.5, 0).
    layer().setAnchorPoint({local.x / before.width(), local.y / before.height()});
    setFrame(getViewFrame());
    // Once the menu has its size, the list takes it and shows its rows as
    // the titles are now.
    auto& list = *tableView();
    if (list.superview() != this) {
        addSubview(tableView());
    }
    list.setFrame(listFrame());
    list.reloadData();

    // The menu starts small and transparent. After 200 ms it grows just past full size and becomes
    // visible, then 80 ms later settles at its normal size.
    setAlpha(0);
    setTransform(ui::Transform::scale(0.1, 0.1));
    later(200, [this] {
        setTransform(ui::Transform::scale(1.05, 1.05));
        setAlpha(1);
        later(80, [this] { setTransform(ui::Transform::identity()); });
    });
}

void KPMenuView::dismiss(bool animated)
{
    // An expired overlay means the menu is already off the window, so a second dismiss does
    // nothing.
    if (handerView_.expired()) {
        return;
    }
    if (!animated) {
        takeOff();
        return;
    }
    // The shrink and the removal both run in one step, 300 ms after the call.
    later(300, [this] {
        setTransform(ui::Transform::scale(0.1, 0.1));
        setAlpha(0);
        takeOff();
    });
}

void KPMenuView::takeOff()
{
    // The overlay owns the menu: keep the menu alive until this call ends.
    const auto keep = sharedSelf();
    if (const auto overlay = handerView_.lock()) {
        overlay->removeFromSuperview();
    }
    handerView_.reset();
    removeFromSuperview();
}

void KPMenuView::setSelectRowAtIndex(core::Owner owner, SelectRow callback)
{
    // A null callback clears the stored one instead of being wrapped.
    selectRowAtIndex_ = callback ? SelectRow(core::whileAlive(std::move(owner), std::move(callback))) : nullptr;
}

int KPMenuView::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(titleArray_.size()); }

std::optional<double> KPMenuView::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return kRowHeight; }

ui::TableViewCellPtr KPMenuView::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    auto cell = table.dequeueReusableCell("cell", path);
    // The plain white background.
    cell->setBackgroundColor(ui::Color::white());
    const auto row = static_cast<std::size_t>(path.row);
    if (showsImages()) {
        // Rows index the titles and images alike, which the equal counts checked by showsImages
        // allow.
        cell->imageView().setImage(ui::Image::named(imageArray_->at(row)));
    }
    cell->textLabel().setText(titleArray_.at(row));
    cell->textLabel().setFont(ui::Font::system(14));
    cell->setSeparatorInset({});
    return cell;
}

void KPMenuView::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, false);
    if (auto* cell = table.cellForRowAtIndexPath(path)) {
        // The chosen row turns orange before the callback runs and the menu closes.
        cell->textLabel().setTextColor(ui::Color::rgb(235, 91, 38));
    }
    if (selectRowAtIndex_) {
        selectRowAtIndex_(path.row);
    }
    dismiss(true);
}

void KPMenuView::drawRect(ui::DrawContext& context, ui::Rect)
{
    const double w = bounds().width();
    const double h = bounds().height();
    context.setStrokeColor(borderColor_);
    context.setFillColor(borderColor_);
    // When the frame starts right of x 150 the arrow sits mid-top; otherwise it sits under the
    // point.
    const double arrowX = frame().x() > 150 ? w / 2 : showPoint_.x - frame().x();
    // The tip is at the point's height inside the view, and the bubble's body starts 10 below the
    // top.
    const double tipY = showPoint_.y - frame().y();
    context.moveTo({0, 10});
    context.lineTo({arrowX - 10, 10});
    context.curveTo({arrowX - 4, 10}, {arrowX, tipY}, {arrowX, tipY});
    context.curveTo({arrowX, tipY}, {arrowX + 4, 10}, {arrowX + 10, 10});
    context.lineTo({w, 10});
    context.lineTo({w, h});
    context.lineTo({0, h});
    context.setFillColor(ui::Color::white());
    context.fillPath();
    context.closePath();
    context.strokePath();
}

bool KPMenuView::handleTap(ui::Point) { return true; }
