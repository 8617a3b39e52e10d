#include "platform/sdk/WeChatClient.h"

#include "platform/sdk/ReturnUrl.h"

namespace sdk {

namespace {

constexpr const char* kHost = "share";
constexpr const char* kCodeField = "errCode";

} // namespace

bool WeChatClient::registerApp(const std::string& appId, const std::string& description)
{
    record("registerApp", {core::Value(appId), core::Value(description)});
    appId_ = appId;
    return !appId.empty();
}

bool WeChatClient::isInstalled()
{
    record("isInstalled");
    return installed_;
}

bool WeChatClient::sendText(const std::string& text, int scene)
{
    record("sendText", {core::Value(text), core::Value(scene)});
    return canSend(scene);
}

bool WeChatClient::sendMedia(const std::string& title, const std::string& description, const core::Data& thumbnail,
                             const std::string& link, int scene)
{
    record("sendMedia", {core::Value(title), core::Value(description), core::Value(thumbnail), core::Value(link),
                         core::Value(scene)});
    return canSend(scene);
}

bool WeChatClient::handleOpenURL(const std::string& url, ResponseCallback callback)
{
    record("handleOpenURL", {core::Value(url)});
    return deliverParsed(std::move(callback), parseReturnURL(url, appId_));
}

std::string WeChatClient::returnURL(int code) const
{
    if (appId_.empty()) {
        return {};
    }
    return ReturnUrl::build(appId_, kHost, core::makeDictionary({{kCodeField, core::Value(code)}}));
}

std::optional<int> WeChatClient::parseReturnURL(const std::string& url, const std::string& appId)
{
    const auto pieces = ReturnUrl::parse(url);
    if (appId.empty() || !pieces || pieces->scheme != appId || pieces->host != kHost) {
        return std::nullopt;
    }
    const core::Value code = pieces->fields->get(kCodeField);
    if (!code.isNumber()) {
        return std::nullopt;
    }
    return static_cast<int>(code.integer());
}

bool WeChatClient::canSend(int scene) const
{
    return !appId_.empty() && installed_ && (scene == kSceneChat || scene == kSceneTimeline);
}

} // namespace sdk
