/*
 * Lays out bar button items in a row. setItems swaps the item list, removes the old item views,
 * makes and adds a view for each item, and lays out again. placed_ pairs each item with its view
 * (null for spaces), and the lookups and layoutSubviews read it.
 */
#include "platform/ui/Toolbar.h"

namespace ui {

namespace {

// Room at the bar's ends and between two items.
constexpr double kEdgeMargin = 12;
constexpr double kItemGap = 8;

} // namespace

Toolbar::Toolbar() : Toolbar(Rect{0, 0, 0, kToolbarHeight}) {}

Toolbar::Toolbar(Rect frame) : View(frame) { setBackgroundColor(Color::rgb(247, 247, 247)); }

void Toolbar::setItems(std::vector<BarButtonItemPtr> items, bool)
{
    // Only views made for items are removed; other subviews stay.
    for (const auto& old : placed_) {
        if (old.view) {
            old.view->removeFromSuperview();
        }
    }
    placed_.clear();
    items_ = std::move(items);
    for (const auto& item : items_) {
        auto view = BarButtonItem::makeView(item);
        if (view) {
            addSubview(view);
        }
        // Items without a view are still recorded so that layout gives them room.
        placed_.push_back({item, std::move(view)});
    }
    layoutSubviews();
}

View* Toolbar::viewForItem(const BarButtonItem& item) const
{
    for (const auto& p : placed_) {
        if (p.item.get() == &item) {
            return p.view.get();
        }
    }
    return nullptr;
}

bool Toolbar::isItemView(const View& view) const
{
    for (const auto& p : placed_) {
        if (p.view.get() == &view) {
            return true;
        }
    }
    return false;
}

BarButtonItem* Toolbar::itemShowing(const std::string& text) const
{
    for (const auto& item : items_) {
        // Spaces are skipped; the first matching item wins.
        if (!item->isSpace() && item->displayText() == text) {
            return item.get();
        }
    }
    return nullptr;
}

std::string Toolbar::itemsText() const
{
    std::string text;
    for (const auto& item : items_) {
        // Fixed spaces are left out; any other space shows as "~".
        if (item->systemItem() == BarButtonItem::SystemItem::FixedSpace) {
            continue;
        }
        const std::string part = item->isSpace() ? "~" : "[" + item->displayText() + "]";
        text += (text.empty() ? "" : " ") + part;
    }
    return text;
}

void Toolbar::layoutSubviews()
{
    const Rect b = bounds();
    double fixed = 0;
    int flexible = 0;
    for (const auto& p : placed_) {
        if (p.item->systemItem() == BarButtonItem::SystemItem::FlexibleSpace) {
            ++flexible;
        } else {
            fixed += p.view ? p.view->frame().width() : p.item->width();
        }
    }
    const double gaps = placed_.empty() ? 0 : kItemGap * static_cast<double>(placed_.size() - 1);
    // Example: width 375, two 60-wide buttons around a flexible space: gaps 16, left = 375 - 24 -
    // 16 - 120 = 215, so the space is 215 wide and the second button starts at 303, ending 12
    // before the edge.
    const double left = b.width() - 2 * kEdgeMargin - gaps - fixed;
    // With no flexible space, or no room left, flexible spaces take no width.
    const double share = flexible > 0 && left > 0 ? left / flexible : 0;
    double x = kEdgeMargin;
    for (const auto& p : placed_) {
        if (p.view) {
            const Rect f = p.view->frame();
            // Each view keeps its size and is centred vertically.
            p.view->setFrame({x, (b.height() - f.height()) / 2, f.width(), f.height()});
            x += f.width();
        } else {
            x += p.item->systemItem() == BarButtonItem::SystemItem::FlexibleSpace ? share : p.item->width();
        }
        x += kItemGap;
    }
}

} // namespace ui
