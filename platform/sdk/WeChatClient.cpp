/*
 * Plays WeChat for tests: registration stores the app id that every send and every call-back URL
 * is checked against, sends only report whether they would go, and handleOpenURL() turns a URL of
 * WeChat's into an answer or a request delivered on the main run loop. Two host tables map each
 * kind to its URL host both ways, so returnURL() and requestURL() build what parseReturnURL()
 * reads back.
 */
#include "platform/sdk/WeChatClient.h"

#include "platform/sdk/ReturnUrl.h"

namespace sdk {

namespace {

constexpr const char* kCodeField = "errCode";

// The host of WeChat's URL for each kind of answer and of request.
template <typename Kind>
struct Host {
    Kind kind;
    const char* name;
};

constexpr Host<WeChatResponse::Kind> kResponseHosts[] = {
    {WeChatResponse::Kind::SendMessage, "share"},
    {WeChatResponse::Kind::Auth, "oauth"},
    {WeChatResponse::Kind::AddCard, "card"},
};

constexpr Host<WeChatRequest::Kind> kRequestHosts[] = {
    {WeChatRequest::Kind::GetMessage, "getmessage"},
    {WeChatRequest::Kind::ShowMessage, "showmessage"},
    {WeChatRequest::Kind::LaunchFromWX, "launch"},
};

// Empty when a kind has no entry in the table.
template <typename Kind, std::size_t N>
std::string hostOf(const Host<Kind> (&hosts)[N], Kind kind)
{
    for (const auto& host : hosts) {
        if (host.kind == kind) {
            return host.name;
        }
    }
    return {};
}

// Matches the host exactly; an unknown host gives no kind.
template <typename Kind, std::size_t N>
std::optional<Kind> kindOf(const Host<Kind> (&hosts)[N], const std::string& name)
{
    for (const auto& host : hosts) {
        if (name == host.name) {
            return host.kind;
        }
    }
    return std::nullopt;
}

} // namespace

// The id is stored even when empty, which leaves the client unregistered: sends and URL building
// then fail.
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

bool WeChatClient::handleOpenURL(const std::string& url, std::weak_ptr<WeChatReceiver> receiver)
{
    record("handleOpenURL", {core::Value(url)});
    // Parsed against the id registered now, not the one registered at delivery time.
    auto message = parseReturnURL(url, appId_);
    if (!message) {
        return false;
    }
    // The message is copied into the task and the receiver locked only when it runs, so a receiver
    // gone by then hears nothing.
    deliver([receiver = std::move(receiver), message = *message] {
        auto listener = receiver.lock();
        if (!listener) {
            return;
        }
        if (const auto* answer = std::get_if<WeChatResponse>(&message)) {
            listener->onResp(*answer);
            return;
        }
        listener->onReq(std::get<WeChatRequest>(message));
    });
    return true;
}

std::string WeChatClient::returnURL(int code, WeChatResponse::Kind kind) const
{
    if (appId_.empty()) {
        return {};
    }
    // For example app id "wx1", code -4 and Kind::Auth give scheme "wx1", host "oauth" and the
    // single field errCode = -4.
    return ReturnUrl::build(appId_, hostOf(kResponseHosts, kind), core::makeDictionary({{kCodeField, core::Value(code)}}));
}

std::string WeChatClient::requestURL(WeChatRequest::Kind kind) const
{
    if (appId_.empty()) {
        return {};
    }
    return ReturnUrl::build(appId_, hostOf(kRequestHosts, kind), core::makeDictionary());
}

std::optional<WeChatMessage> WeChatClient::parseReturnURL(const std::string& url, const std::string& appId)
{
    const auto pieces = ReturnUrl::parse(url);
    // The scheme must equal the app id itself, with no prefix; an empty id accepts no URL.
    if (appId.empty() || !pieces || pieces->scheme != appId) {
        return std::nullopt;
    }
    // Request hosts are tried first and need no fields; anything else must be a known answer host
    // with an errCode that ReturnUrl::code can read.
    if (const auto request = kindOf(kRequestHosts, pieces->host)) {
        return WeChatRequest{*request};
    }
    const auto answer = kindOf(kResponseHosts, pieces->host);
    const auto code = ReturnUrl::code(*pieces->fields, kCodeField);
    if (!answer || !code) {
        return std::nullopt;
    }
    return WeChatResponse{*answer, *code};
}

bool WeChatClient::canSend(int scene) const
{
    return !appId_.empty() && installed_ && (scene == kSceneChat || scene == kSceneTimeline);
}

} // namespace sdk
