#pragma once

#include <functional>
#include <string>
#include <vector>

// What the request layer asks of the app around it: alerts and the login
// screen. The app shell fills these in at start-up; until then an alert is
// only logged and the login is not shown.
struct ZQAppHooks {
    using ButtonTapped = std::function<void(int buttonIndex)>;

    // An alert with the title (empty for none), the message and the buttons;
    // `tapped` runs with the index of the button the user taps.
    std::function<void(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                       ButtonTapped tapped)>
        showAlert;
    // Presents the login screen over the selected tab.
    std::function<void()> presentLogin;

    [[nodiscard]] static ZQAppHooks& current();
};
