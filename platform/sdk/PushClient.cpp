/*
 * Records the app's push calls and plays the push service's answers back through the delegate.
 * bindChannel marks a bind as waiting. answerBind answers only that waiting bind, while
 * answerUnbind may be sent at any time. Answers are posted for later delivery rather than called
 * directly.
 */
#include "platform/sdk/PushClient.h"

namespace sdk {

void PushClient::setupWithOptions(const core::Value& launchOptions)
{
    record("setupWithOptions", {launchOptions});
}

void PushClient::registerDeviceToken(const core::Data& token)
{
    record("registerDeviceToken", {core::Value(token)});
}

void PushClient::bindChannel()
{
    record("bindChannel");
    // Several binds before an answer still wait for a single answerBind.
    bindWaiting_ = true;
}

void PushClient::handleNotification(const core::Value& payload)
{
    record("handleNotification", {payload});
    notifications_.push_back(payload);
}

bool PushClient::answerBind(const std::string& userId, const std::string& channelId, int errorCode)
{
    if (!bindWaiting_) {
        return false;
    }
    // Cleared before posting, so a second answerBind returns false.
    bindWaiting_ = false;
    answer(kBind, core::makeDictionary({
                      {"user_id", core::Value(userId)},
                      {"channel_id", core::Value(channelId)},
                      {"error_code", core::Value(errorCode)},
                  }));
    return true;
}

void PushClient::answerUnbind(int errorCode)
{
    answer(kUnbind, core::makeDictionary({{"error_code", core::Value(errorCode)}}));
}

void PushClient::answer(const std::string& method, core::DictionaryPtr response)
{
    // The weak delegate is copied into the task and locked only when the task runs, so a delegate
    // destroyed in the meantime hears nothing.
    deliver([delegate = delegate_, method, response = std::move(response)] {
        if (auto listener = delegate.lock()) {
            listener->onMethod(method, response);
        }
    });
}

} // namespace sdk
