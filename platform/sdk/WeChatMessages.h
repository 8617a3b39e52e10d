#pragma once

#include <variant>

namespace sdk {

// WeChat's answer to what the app sent: a message (a share), a sign-in or
// cards to add. Error code 0 is success, -2 cancelled, -4 refused.
struct WeChatResponse {
    enum class Kind { SendMessage, Auth, AddCard };
    Kind kind = Kind::SendMessage;
    int errCode = 0;
};

// A request WeChat makes of the app: to give it a message, to show one,
// or to start from WeChat.
struct WeChatRequest {
    enum class Kind { GetMessage, ShowMessage, LaunchFromWX };
    Kind kind = Kind::LaunchFromWX;
};

// What a call-back URL from WeChat brings: an answer or a request.
using WeChatMessage = std::variant<WeChatResponse, WeChatRequest>;

// The app's side of what WeChat brings: answers to onResp(), requests to
// onReq(). Each defaults to nothing.
class WeChatReceiver {
public:
    virtual ~WeChatReceiver() = default;
    virtual void onResp(const WeChatResponse&) {}
    virtual void onReq(const WeChatRequest&) {}
};

} // namespace sdk
