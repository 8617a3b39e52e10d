#pragma once

#include "platform/sdk/WeChatMessages.h"

// What the WeChat library hands the app's responder.
using WXResponse = sdk::WeChatResponse;
using WXRequest = sdk::WeChatRequest;

// Hears what the WeChat responder forwards; each call defaults to nothing.
// The app sets no delegate.
class WXApiManagerDelegate {
public:
    virtual ~WXApiManagerDelegate() = default;
    virtual void managerDidRecvMessageResponse(const WXResponse&) {}
    virtual void managerDidRecvAuthResponse(const WXResponse&) {}
    virtual void managerDidRecvAddCardResponse(const WXResponse&) {}
    virtual void managerDidRecvGetMessageReq(const WXRequest&) {}
    virtual void managerDidRecvShowMessageReq(const WXRequest&) {}
    virtual void managerDidRecvLaunchFromWXReq(const WXRequest&) {}
};
