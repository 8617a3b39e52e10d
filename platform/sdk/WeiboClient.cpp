#include "platform/sdk/WeiboClient.h"

#include "platform/sdk/ReturnUrl.h"

namespace sdk {

namespace {

constexpr const char* kSendMessage = "sendMessage";
constexpr const char* kAuthorize = "authorize";

} // namespace

// For example app key "123" gives scheme "wb123".
std::string WeiboClient::schemeFor(const std::string& appKey) { return "wb" + appKey; }

bool WeiboClient::registerApp(const std::string& appKey)
{
    record("registerApp", {core::Value(appKey)});
    // Stored even when empty, which makes shares and URL handling fail until a non-empty key is
    // registered.
    appKey_ = appKey;
    return !appKey.empty();
}

void WeiboClient::enableDebugMode(bool enabled)
{
    record("enableDebugMode", {core::Value(enabled)});
    debug_ = enabled;
}

bool WeiboClient::sendShare(const std::string& text, const core::Data& image, const std::string& scope,
                            const std::string& accessToken)
{
    record("sendShare", {core::Value(text), core::Value(image), core::Value(scope), core::Value(accessToken)});
    // Only registration is checked; text, image, scope and token are recorded as given.
    return !appKey_.empty();
}

bool WeiboClient::handleOpenURL(const std::string& url, ResponseCallback callback)
{
    record("handleOpenURL", {core::Value(url)});
    return deliverParsed(std::move(callback), parseReturnURL(url, appKey_));
}

std::string WeiboClient::returnURL(const WeiboResponse& response) const
{
    if (appKey_.empty()) {
        return {};
    }
    // The kind travels as text, "authorize" or "sendMessage", so the parse below can tell a
    // sign-in from a share.
    return ReturnUrl::build(schemeFor(appKey_), kHost,
                            core::makeDictionary({
                                {"statusCode", core::Value(response.statusCode)},
                                {"accessToken", core::Value(response.accessToken)},
                                {"userID", core::Value(response.userId)},
                                {"kind", core::Value(response.kind == WeiboResponse::Kind::Authorize ? kAuthorize
                                                                                                      : kSendMessage)},
                            }));
}

std::optional<WeiboResponse> WeiboClient::parseReturnURL(const std::string& url, const std::string& appKey)
{
    const auto pieces = ReturnUrl::parse(url);
    if (appKey.empty() || !pieces || pieces->scheme != schemeFor(appKey) || pieces->host != kHost) {
        return std::nullopt;
    }
    const core::Dictionary& fields = *pieces->fields;
    const auto status = ReturnUrl::code(fields, "statusCode");
    const std::string kind = fields.get("kind").text();
    // Only the status and the kind are required; the token and user id are taken as text whatever
    // is there.
    if (!status || (kind != kSendMessage && kind != kAuthorize)) {
        return std::nullopt;
    }
    return WeiboResponse{*status, fields.get("accessToken").text(), fields.get("userID").text(),
                         kind == kAuthorize ? WeiboResponse::Kind::Authorize : WeiboResponse::Kind::SendMessage};
}

} // namespace sdk
