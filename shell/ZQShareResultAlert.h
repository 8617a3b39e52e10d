#pragma once

#include <string>

// The answer of a share: an untitled alert with the result text and the
// single button "确定", shown once the UnionPay plug-in is not in front.
class ZQShareResultAlert {
public:
    ZQShareResultAlert() = delete;

    static void show(const std::string& message);
    // "分享成功" for 0; "分享被拒" for -4 where the client tells a refusal
    // apart (WeChat); "分享失败" for anything else.
    [[nodiscard]] static std::string messageForCode(int code, bool knowsRefusal);
};
