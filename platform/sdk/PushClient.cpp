#include "platform/sdk/PushClient.h"

#include <utility>

namespace sdk {

void PushClient::setupWithOptions(const core::Value& launchOptions)
{
    record("setupWithOptions", {launchOptions});
}

void PushClient::registerDeviceToken(const core::Data& token)
{
    record("registerDeviceToken", {core::Value(token)});
}

void PushClient::bindChannel(BindCallback callback)
{
    record("bindChannel");
    bindCallback_ = std::move(callback);
}

void PushClient::handleNotification(const core::Value& payload)
{
    record("handleNotification", {payload});
    notifications_.push_back(payload);
}

bool PushClient::answerBind(const std::string& userId, const std::string& channelId, int errorCode)
{
    if (!bindCallback_) {
        return false;
    }
    auto answer = core::makeDictionary({
        {"user_id", core::Value(userId)},
        {"channel_id", core::Value(channelId)},
        {"error_code", core::Value(errorCode)},
    });
    deliverTo(std::exchange(bindCallback_, nullptr), answer);
    return true;
}

} // namespace sdk
