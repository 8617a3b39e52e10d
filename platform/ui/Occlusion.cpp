#include "platform/ui/Occlusion.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDescription.h"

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
    const Point middle = entry.inWindow.center();
    for (std::size_t i = entry.end; i < entries_.size(); ++i) {
        if (entries_[i].opaque && entries_[i].inWindow.contains(middle)) {
            return true;
        }
    }
    return false;
}

} // namespace ui
