#pragma once

#include "platform/sdk/WeChatMessages.h"
#include "shell/WXApiManagerDelegate.h"

#include <memory>
#include <string>

// The responder the WeChat library calls back for URLs that come from the
// WeChat app: it shows the share result and forwards to its delegate.
// One shared object, made on first use, kept for the life of the app.
class WXApiManager : public sdk::WeChatReceiver, public std::enable_shared_from_this<WXApiManager> {
public:
    [[nodiscard]] static std::shared_ptr<WXApiManager> sharedManager();

    // Hands a call-back URL to the WeChat library with this responder; the
    // library's answer.
    [[nodiscard]] bool handleOpenURL(const std::string& url);
    // Any answer shows its result as a share's, then goes to the delegate
    // by its kind.
    void onResp(const WXResponse& response) override;
    void onReq(const WXRequest& request) override;

    [[nodiscard]] std::shared_ptr<WXApiManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WXApiManagerDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    std::weak_ptr<WXApiManagerDelegate> delegate_;
};
