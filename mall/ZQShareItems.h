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

    // The activity page: WeChat chat and timeline, Weibo and QZone, with
    // what the page handed over; WeChat and QZone show `defaultPicture`
    // when the page gave no picture, Weibo then carries none.
    [[nodiscard]] static std::array<ZQShareItem, 4> activity(const std::string& title, const std::string& content,
                                                             const std::string& link, const std::string& picture,
                                                             const std::string& defaultPicture);
    // A redemption code shared by the screens that show one: a WeChat text
    // to a chat and a text message, each `weixinCount` with the page's
    // address and the customer-service number, and `count` as a QQ text.
    [[nodiscard]] static std::array<ZQShareItem, 4> redemptionCode(const std::string& weixinCount,
                                                                   const std::string& count,
                                                                   const std::string& chatPage,
                                                                   const std::string& messagePage);
    // The stem of a code's WeChat and text-message texts: the service's
    // title, its price per year and the code, then where the code's use is
    // explained.
    [[nodiscard]] static std::string codeText(const std::string& title, const std::string& price,
                                              const std::string& code);
    // The code's QQ text: the stem, the maker's web site and the
    // customer-service number.
    [[nodiscard]] static std::string codeQQText(const std::string& weixinCount);
    // The prize of the paid order detail: WeChat chat and timeline, Weibo
    // and QZone, with the prize's title, content, link and picture.
    [[nodiscard]] static std::array<ZQShareItem, 4> orderPrize(const std::string& title, const std::string& content,
                                                               const std::string& link, const std::string& picture);
};
