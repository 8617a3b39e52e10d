#pragma once

// What the WeChat library hands the app's responder.
struct WXResponse {
    enum class Kind { SendMessage, Auth, AddCard };
    Kind kind = Kind::SendMessage;
    int errCode = 0;
};

struct WXRequest {
    enum class Kind { GetMessage, ShowMessage, LaunchFromWX };
    Kind kind = Kind::LaunchFromWX;
};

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
