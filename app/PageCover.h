#pragma once

#include <string>

namespace ui {
class View;
}

namespace web {
class WebView;
}

// Whether a person can reach a web page's links and buttons where the page
// shows: not when a view in front of it (a panel's dimmed background, a
// screen shown over it) takes every touch over the part of the page on
// screen. Its links and buttons are then neither numbered nor pressed.
class PageCover {
public:
    // The view in front that takes a touch at the middle of the page's
    // part on screen when no point of that part reaches the page; null when
    // the page can be touched (or shows nowhere).
    [[nodiscard]] static const ui::View* over(const web::WebView& page);
    // Why a link or button of the page covered by `cover` is not pressed.
    [[nodiscard]] static std::string refusal(const ui::View& cover);
};
