#pragma once

#include "mall/ZQShareItem.h"

#include <array>
#include <string>

// The share panel's configurations: what the buttons 201 to 204 send in
// each screen that carries the panel.
class ZQShareItems {
public:
    ZQShareItems() = delete;

    // The in-app web page: WeChat chat and timeline, Weibo and QZone, with
    // the screen's title, the address it was opened with and the share
    // thumbnail of the settings.
    [[nodiscard]] static std::array<ZQShareItem, 4> webPage(const std::string& title, const std::string& url);
    // Invite friends: WeChat chat and timeline with the share thumbnail of
    // the settings, Weibo, and a text message, with the invitation that the
    // service wrote.
    [[nodiscard]] static std::array<ZQShareItem, 4> invitation(const std::string& title, const std::string& content,
                                                               const std::string& link);
};
