/*
 * Picks where a call-back URL goes and reads QQ's share result from one. routeCallback checks the
 * calling app before it parses the URL, so a URL from one of the listed apps is never inspected.
 * qqShareResultMessage splits the text on "=" directly, without parsing the URL.
 */
#include "shell/CallbackRoute.h"

#include "platform/core/Url.h"

#include <vector>

CallbackRoute routeCallback(std::string_view url, std::string_view sourceApplication, const CallbackIds& ids)
{
    if (sourceApplication == "com.tencent.xin") {
        return CallbackRoute::WeChatFromApp;
    }
    if (sourceApplication == "com.tencent.mqq") {
        return CallbackRoute::QQShareResult;
    }
    if (sourceApplication == "com.apple.mobilesafari") {
        return CallbackRoute::BrowserShared;
    }
    if (sourceApplication == "com.sina.weibo") {
        return CallbackRoute::WeiboFromApp;
    }
    // Only URLs from other callers are parsed, and the "safepay" host is checked before any
    // scheme.
    const core::Url parsed = core::Url::parse(url);
    if (parsed.host == "safepay") {
        return CallbackRoute::AlipayResult;
    }
    // The WeChat id is compared only when it is set.
    if (!ids.wechatAppId.empty() && parsed.scheme == ids.wechatAppId) {
        return CallbackRoute::WeChatScheme;
    }
    if (parsed.scheme == "wb" + ids.weiboAppKey) {
        return CallbackRoute::WeiboScheme;
    }
    if (parsed.scheme == "tencent" + ids.qqAppId) {
        return CallbackRoute::QQScheme;
    }
    return CallbackRoute::Refused;
}

std::string qqShareResultMessage(std::string_view url)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto eq = url.find('=', start);
        pieces.push_back(url.substr(start, eq == std::string_view::npos ? std::string_view::npos : eq - start));
        if (eq == std::string_view::npos) {
            break;
        }
        start = eq + 1;
    }
    if (pieces.size() < 2) {
        return "分享失败";
    }
    // Example: "cb?error=0&type=share" splits into "cb?error", "0&type" and "share". The
    // second-last piece, cut at "&", is "0", so the share succeeded. A URL with no "=" gives one
    // piece and a failure.
    std::string_view piece = pieces[pieces.size() - 2];
    piece = piece.substr(0, piece.find('&'));
    return piece == "0" ? "分享成功" : "分享失败";
}
