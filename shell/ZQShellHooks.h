#pragma once

#include <functional>

namespace ui {
class TabBarController;
}

// What the shell's screens need of the application delegate, which the
// start-up fills in, and the connection of the request layer's hooks.
struct ZQShellHooks {
    // Hands the window back to the tab bar (after the first-launch guide).
    std::function<void()> switchToOnline;

    [[nodiscard]] static ZQShellHooks& current();
    // The tab bar at the window's root, or null.
    [[nodiscard]] ui::TabBarController* tabBarController() const;

    // The request layer's alerts show on the key window; its re-login
    // presents the login screen in a ZQNavigationController over the tab.
    static void install();
    // Presents the login screen over the screen the person sees.
    static void presentLogin();
};
