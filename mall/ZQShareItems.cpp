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
