#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class View;
class Window;
} // namespace ui

namespace web {
class HtmlDocument;
class WebView;
} // namespace web

// The window's picture with a number before each view a person can tap
// ("[3] Button "登录""), in the picture's order, then the front-most web
// page's text with the numbers going on over its links and buttons
// (PageDrawing). What was numbered in the latest drawing is remembered
// weakly, so `tap 3` finds the one drawn.
class ViewNumbering {
public:
    // A link or button of a page: the page's view and the control's index
    // in its document.
    struct PageControl {
        web::WebView* page;
        std::size_t control;
    };

    [[nodiscard]] std::string draw(ui::Window& window);
    // The view that had the number in the latest drawing; null when there
    // was none or it is gone.
    [[nodiscard]] ui::View* view(int number) const;
    // The page's link or button that had the number; none when the number
    // was a view's, or the page is gone or another page has come.
    [[nodiscard]] std::optional<PageControl> pageControl(int number) const;
    [[nodiscard]] int count() const { return static_cast<int>(views_.size() + controls_.size()); }

private:
    std::vector<std::weak_ptr<ui::View>> views_;
    std::weak_ptr<ui::View> page_;
    std::weak_ptr<const web::HtmlDocument> document_;
    std::vector<std::size_t> controls_;
};
