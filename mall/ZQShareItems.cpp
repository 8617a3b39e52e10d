#include "mall/ZQShareItems.h"

#include "platform/core/Settings.h"

std::array<ZQShareItem, 4> ZQShareItems::webPage(const std::string& title, const std::string& url)
{
    using Target = ZQShareItem::Target;
    const std::string icon = core::Settings::current().shareIconURL;
    const ZQShareItem chat{Target::WeChatMedia, 0, title, title + ",详见" + url, url, icon};
    ZQShareItem timeline = chat;
    timeline.scene = 1;
    const ZQShareItem weibo{Target::Weibo, 0, {}, title + "详见" + url, {}, icon};
    const ZQShareItem qzone{Target::QZoneNews, 0, title, title + "详见" + url, url, icon};
    return {chat, timeline, weibo, qzone};
}

std::array<ZQShareItem, 4> ZQShareItems::invitation(const std::string& title, const std::string& content,
                                                    const std::string& link)
{
    using Target = ZQShareItem::Target;
    const std::string icon = core::Settings::current().shareIconURL;
    const ZQShareItem chat{Target::WeChatMedia, 0, title, content, link, icon};
    ZQShareItem timeline = chat;
    timeline.scene = 1;
    const ZQShareItem weibo{Target::Weibo, 0, {}, title + content + link, {}, icon};
    const ZQShareItem message{Target::TextMessage, 0, {}, title + "," + content + "," + link, {}, {}};
    return {chat, timeline, weibo, message};
}
