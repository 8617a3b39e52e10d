#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {
class View;
class Window;
} // namespace ui

// The window's picture with a number before each view a person can tap
// ("[3] Button "登录""), in the picture's order. The views numbered in the
// latest drawing are remembered weakly, so `tap 3` finds the one drawn.
class ViewNumbering {
public:
    [[nodiscard]] std::string draw(ui::Window& window);
    // The view that had the number in the latest drawing; null when there
    // was none or it is gone.
    [[nodiscard]] ui::View* view(int number) const;
    [[nodiscard]] int count() const { return static_cast<int>(views_.size()); }

private:
    std::vector<std::weak_ptr<ui::View>> views_;
};
