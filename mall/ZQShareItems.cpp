/*
 * Builds the share panel's button configurations, one function per screen, each returning four
 * items in button order 201 to 204. The share thumbnail and the customer-service number are read
 * from the current settings on every call, so a settings change shows on the next configuration
 * built. Wherever a WeChat timeline item appears, it is a copy of the chat item with `scene` set
 * to 1, so the two differ only in where they go. An item left as `ZQShareItem{}` has target
 * Nothing, and the panel hides its button.
 */
#include "mall/ZQShareItems.h"

#include "platform/core/Settings.h"
#include "platform/core/Url.h"

std::array<ZQShareItem, 4> ZQShareItems::webPage(const std::string& title, const std::string& url)
{
    using Target = ZQShareItem::Target;
    const std::string icon = core::Settings::current().shareIconURL;
    const ZQShareItem chat{Target::WeChatMedia, 0, title, title + ",详见" + url, url, icon};
    ZQShareItem timeline = chat;
    timeline.scene = 1;
    // Weibo gets the picture only as an address here; the panel fetches its data before sending.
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
    // The text message carries no picture and joins its parts with commas. For title "T", content
    // "C" and link "L" it reads "T,C,L", while the Weibo text is "TCL".
    const ZQShareItem message{Target::TextMessage, 0, {}, title + "," + content + "," + link, {}, {}};
    return {chat, timeline, weibo, message};
}

std::array<ZQShareItem, 4> ZQShareItems::activity(const std::string& title, const std::string& content,
                                                  const std::string& link, const std::string& picture,
                                                  const std::string& defaultPicture)
{
    using Target = ZQShareItem::Target;
    const std::string text = content + ",详见" + link;
    // An empty `picture` falls back to `defaultPicture` for WeChat and QZone only. Weibo keeps the
    // raw value, and the panel sends no picture for an empty address.
    const std::string shown = picture.empty() ? defaultPicture : picture;
    const ZQShareItem chat{Target::WeChatMedia, 0, title, text, link, shown};
    ZQShareItem timeline = chat;
    timeline.scene = 1;
    const ZQShareItem weibo{Target::Weibo, 0, {}, text, {}, picture};
    const ZQShareItem qzone{Target::QZoneNews, 0, title, text, link, shown};
    return {chat, timeline, weibo, qzone};
}

namespace {

// Appends a closing sentence with the service phone number from the current settings.
std::string withHelp(const std::string& text)
{
    return text + "。如需帮助，请拨打" + core::Settings::current().servicePhone;
}

} // namespace

// The QQ text is `count` unchanged, without the help sentence. The fourth slot sends nothing, so
// its button stays hidden.
std::array<ZQShareItem, 4> ZQShareItems::redemptionCode(const std::string& weixinCount, const std::string& count,
                                                        const std::string& chatPage, const std::string& messagePage)
{
    using Target = ZQShareItem::Target;
    ZQShareItem chat{Target::WeChatText, 0, {}, withHelp(weixinCount + chatPage), {}, {}};
    ZQShareItem qq{Target::QQText, 0, {}, count, {}, {}};
    ZQShareItem message{Target::TextMessage, 0, {}, withHelp(weixinCount + messagePage), {}, {}};
    return {chat, qq, message, ZQShareItem{}};
}

// The text ends on a phrase that leads into an address, so a caller appends one after it.
std::string ZQShareItems::codeText(const std::string& title, const std::string& price, const std::string& code)
{
    return title + " ¥" + price + "元/年的兑换码是" + code +
           ",服务内容是代办车辆维修、购险、事故理赔，请到途沃驾伴app上兑换该服务。如需查看兑换码使用流程，请前往";
}

std::string ZQShareItems::codeQQText(const std::string& weixinCount)
{
    // The web host is placed directly after the given text, then the help sentence follows.
    return withHelp(weixinCount + core::Settings::current().webHost);
}

std::array<ZQShareItem, 4> ZQShareItems::orderPrize(const std::string& title, const std::string& content,
                                                    const std::string& link, const std::string& picture)
{
    using Target = ZQShareItem::Target;
    const ZQShareItem chat{Target::WeChatMedia, 0, title, content, link, picture};
    ZQShareItem timeline = chat;
    timeline.scene = 1;
    // The Weibo text puts the link before the content.
    const ZQShareItem weibo{Target::Weibo, 0, {}, title + "活动地址:" + link + content, {}, picture};
    // Unlike the other items, QZone gets the link escaped for use in a URL and the settings
    // thumbnail instead of the prize picture.
    const ZQShareItem qzone{Target::QZoneNews,
                            0,
                            title,
                            title + "详见" + content,
                            core::escapeForUrl(link),
                            core::Settings::current().shareIconURL};
    return {chat, timeline, weibo, qzone};
}
