#pragma once

#include "platform/core/Value.h"
#include "platform/sdk/PushClientDelegate.h"
#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"

#include <memory>
#include <string>
#include <vector>

namespace sdk {

// Stand-in for the Baidu push client library. The push service answers
// its methods through the delegate's onMethod(): "bind" with a dictionary
// of "user_id", "channel_id" and "error_code" (0 bound), "unbind" with
// "error_code". The delegate is held weakly.
class PushClient : public StandIn, public SharedInstance<PushClient> {
public:
    static constexpr const char* kBind = "bind";
    static constexpr const char* kUnbind = "unbind";

    void setupWithOptions(const core::Value& launchOptions);
    void setDelegate(std::weak_ptr<PushClientDelegate> delegate) { delegate_ = std::move(delegate); }
    void registerDeviceToken(const core::Data& token);
    // Waits for the push service's answer (answerBind()).
    void bindChannel();
    void handleNotification(const core::Value& payload);

    // The push service's side, for tests and the terminal.
    [[nodiscard]] bool isBindWaiting() const { return bindWaiting_; }
    // Answers the waiting bind; false when none waits.
    bool answerBind(const std::string& userId, const std::string& channelId, int errorCode = 0);
    // The service unbinds the channel (it may at any time).
    void answerUnbind(int errorCode = 0);
    [[nodiscard]] const std::vector<core::Value>& notifications() const { return notifications_; }

private:
    void answer(const std::string& method, core::DictionaryPtr response);

    std::weak_ptr<PushClientDelegate> delegate_;
    bool bindWaiting_ = false;
    std::vector<core::Value> notifications_;
};

} // namespace sdk
