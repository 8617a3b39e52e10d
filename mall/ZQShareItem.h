#pragma once

#include <string>

// What one button of the share panel sends, and where. The configurations
// of the screens that carry the panel are made by ZQShareItems.
struct ZQShareItem {
    enum class Target {
        Nothing,
        // A media message (title, text as its description, picture as its
        // thumbnail, link) to a WeChat chat or the timeline (`scene`).
        WeChatMedia,
        // A WeChat text to a chat, through the application delegate.
        WeChatText,
        // A Weibo message: text and the picture's data.
        Weibo,
        // A QZone news item: link, title, text as its description, picture
        // as its preview address.
        QZoneNews,
        // A QQ text.
        QQText,
        // The phone's text-message composer with the text as its body.
        TextMessage,
    };

    Target target = Target::Nothing;
    // WeChat: 0 a chat, 1 the timeline.
    int scene = 0;
    std::string title;
    std::string text;
    std::string link;
    std::string pictureURL;
};
