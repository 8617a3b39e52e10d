#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Window;
}

// The toasts and alerts that come while a command runs, so that one gone
// again by the command's end is still said: a failure's toast lasts two
// seconds, and a `wait` or the wait for the service's answers may outlast
// it. What showed before the command began is no news.
class PassingNotices {
public:
    // Takes what the window shows now as seen already.
    void begin(const ui::Window* window);
    // Notes the toasts and the alert the window shows now.
    void look(const ui::Window* window);
    // A line for each toast or alert noted since begin() that the window no
    // longer shows ("meanwhile the toast "请求失败..." came and went\n"), the
    // same line once; "" when there is none.
    [[nodiscard]] std::string gone(const ui::Window* window) const;

private:
    struct Notice {
        std::weak_ptr<const void> shown;
        std::string line;
    };

    // What the window shows now: its toasts and its alert, each with the
    // line that names it.
    [[nodiscard]] static std::vector<Notice> showing(const ui::Window* window);
    [[nodiscard]] static bool among(const std::weak_ptr<const void>& shown, const std::vector<Notice>& notices);

    std::vector<Notice> before_;
    std::vector<Notice> seen_;
};
