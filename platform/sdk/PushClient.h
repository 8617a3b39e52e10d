#pragma once

#include "platform/core/Value.h"
#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"

#include <functional>
#include <string>
#include <vector>

namespace sdk {

// Stand-in for the Baidu push client library. Binding the channel answers
// with a dictionary of "user_id", "channel_id" and "error_code" (0 bound).
class PushClient : public StandIn, public SharedInstance<PushClient> {
public:
    using BindCallback = std::function<void(const core::DictionaryPtr& answer)>;

    void setupWithOptions(const core::Value& launchOptions);
    void registerDeviceToken(const core::Data& token);
    // Waits for the push service's answer (answerBind()).
    void bindChannel(BindCallback callback);
    void handleNotification(const core::Value& payload);

    // The push service's side, for tests and the terminal.
    [[nodiscard]] bool isBindWaiting() const { return static_cast<bool>(bindCallback_); }
    // Answers the waiting bind; false when none waits.
    bool answerBind(const std::string& userId, const std::string& channelId, int errorCode = 0);
    [[nodiscard]] const std::vector<core::Value>& notifications() const { return notifications_; }

private:
    BindCallback bindCallback_;
    std::vector<core::Value> notifications_;
};

} // namespace sdk
