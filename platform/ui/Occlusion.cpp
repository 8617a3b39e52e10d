#include "platform/ui/Occlusion.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDescription.h"

#include <algorithm>

namespace ui {

namespace {

// Whether [start, start + length) meets [from, to); an empty span meets it
// where it lies.
bool spanMeets(double start, double length, double from, double to)
{
    return length > 0 ? start < to && from < start + length : from <= start && start < to;
}

// Whether nothing behind the view shows through it.
bool isOpaque(const View& view) { return view.alpha() >= 1 && view.backgroundColor().alpha >= 1; }

// The rectangle both cover, empty when they do not meet.
Rect sharedPart(const Rect& a, const Rect& b)
{
    const double left = std::max(a.x(), b.x());
    const double top = std::max(a.y(), b.y());
    const double right = std::min(a.maxX(), b.maxX());
    const double bottom = std::min(a.maxY(), b.maxY());
    return right > left && bottom > top ? Rect(left, top, right - left, bottom - top) : Rect(left, top, 0, 0);
}

double rectArea(const Rect& rect) { return rect.isEmpty() ? 0 : rect.width() * rect.height(); }

// Whether `cover` hides `seen`, the part of a view inside the window: it
// covers at least half of it (a thin line over a label hides nothing), or,
// for a view without area, its middle.
bool hidesMostOf(const Rect& cover, const Rect& seen)
{
    const double whole = rectArea(seen);
    if (whole <= 0) {
        return cover.contains(seen.center());
    }
    return rectArea(sharedPart(cover, seen)) >= whole * kCoveredShare;
}

} // namespace

bool meets(const Rect& rect, const Rect& area)
{
    return spanMeets(rect.x(), rect.width(), area.x(), area.maxX()) &&
           spanMeets(rect.y(), rect.height(), area.y(), area.maxY());
}

Occlusion::Occlusion(const Window& window) : windowBounds_(window.bounds())
{
    for (const auto& child : window.subviews()) {
        collect(*child);
    }
}

void Occlusion::collect(const View& view)
{
    if (!isSeenInSuperview(view)) {
        return;
    }
    const std::size_t at = entries_.size();
    index_[&view] = at;
    entries_.push_back({&view, view.convertRectTo(view.bounds(), nullptr), isOpaque(view), 0});
    for (const auto& child : view.subviews()) {
        collect(*child);
    }
    entries_[at].end = entries_.size();
}

bool Occlusion::hides(const View& view) const
{
    const auto found = index_.find(&view);
    if (found == index_.end()) {
        return false;
    }
    const Entry& entry = entries_[found->second];
    if (!meets(entry.inWindow, windowBounds_)) {
        return true;
    }
    // What comes after the view and its own subviews is drawn over it.
    const Rect seen = entry.inWindow.isEmpty() ? entry.inWindow : sharedPart(entry.inWindow, windowBounds_);
    for (std::size_t i = entry.end; i < entries_.size(); ++i) {
        if (entries_[i].opaque && hidesMostOf(entries_[i].inWindow, seen)) {
            return true;
        }
    }
    return false;
}

} // namespace ui
