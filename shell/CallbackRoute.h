#pragma once

#include <string>
#include <string_view>

// Where a call-back URL goes, by the calling app first and then by the
// URL itself; the first matching road wins.
enum class CallbackRoute {
    WeChatFromApp,  // from the WeChat app: its library, with the shared responder
    QQShareResult,  // from QQ: the share result read from the URL
    BrowserShared,  // from the browser: "分享成功"
    WeiboFromApp,   // from the Weibo app: its library
    AlipayResult,   // host "safepay": the payment result
    WeChatScheme,   // the WeChat app id as scheme
    WeiboScheme,    // "wb" + the Weibo app key
    QQScheme,       // "tencent" + the QQ app id
    Refused,
};

struct CallbackIds {
    std::string wechatAppId;
    std::string weiboAppKey;
    std::string qqAppId;
};

[[nodiscard]] CallbackRoute routeCallback(std::string_view url, std::string_view sourceApplication,
                                          const CallbackIds& ids);

// The QQ share result carried by a call-back URL: the text between the
// second-last "=" and the next "&"; "分享成功" when it is "0", else "分享失败".
[[nodiscard]] std::string qqShareResultMessage(std::string_view url);
