#include "app/PageCover.h"

#include "platform/ui/Window.h"
#include "platform/ui/WindowDescription.h"
#include "platform/web/WebView.h"

#include <algorithm>

namespace {

// The points of a part of the screen a finger tries: its middle first,
// then a grid of three by three across it.
constexpr double kGrid[] = {1.0 / 6, 1.0 / 2, 5.0 / 6};

ui::Rect intersection(const ui::Rect& a, const ui::Rect& b)
{
    const double x = std::max(a.x(), b.x());
    const double y = std::max(a.y(), b.y());
    return {x, y, std::min(a.maxX(), b.maxX()) - x, std::min(a.maxY(), b.maxY()) - y};
}

// The part of the view on the window's screen: inside the window and
// inside each enclosing view that clips what it holds.
ui::Rect partOnScreen(const ui::View& view, const ui::Window& window)
{
    ui::Rect part = view.convertRectTo(view.bounds(), nullptr);
    for (const ui::View* above = view.superview(); above; above = above->superview()) {
        if (above->clipsToBounds()) {
            part = intersection(part, above->convertRectTo(above->bounds(), nullptr));
        }
    }
    return intersection(part, window.bounds());
}

bool reaches(const ui::View* hit, const web::WebView& page)
{
    return !hit || hit == &page || hit->isDescendantOf(&page) || page.isDescendantOf(hit);
}

} // namespace

const ui::View* PageCover::over(const web::WebView& page)
{
    auto* window = page.window();
    if (!window) {
        return nullptr;
    }
    const ui::Rect part = partOnScreen(page, *window);
    if (part.isEmpty()) {
        return nullptr;
    }
    const ui::View* middle = window->hitTest(part.center());
    if (reaches(middle, page)) {
        return nullptr;
    }
    for (const double across : kGrid) {
        for (const double down : kGrid) {
            const ui::Point point{part.x() + across * part.width(), part.y() + down * part.height()};
            if (reaches(window->hitTest(point), page)) {
                return nullptr;
            }
        }
    }
    return middle;
}

std::string PageCover::refusal(const ui::View& cover)
{
    return "the web page is covered by " + ui::describeViewLine(cover) +
           ", which takes the touch in front of it: its links and buttons cannot be pressed";
}
