/*
 * Simulates QQ sharing. Sends return a code at once, and QQ's later answer arrives as a URL whose
 * scheme is "tencent" plus the registered app id. sendResult gives the not-installed code unless
 * an app id is registered and QQ is installed; otherwise it gives the settable result. returnURL
 * and parseReturnURL build and read that answer URL, and handleOpenURL parses it against the
 * registered id and passes the code on through deliverParsed.
 */
#include "platform/sdk/QQClient.h"

#include "platform/core/Url.h"

#include <charconv>

namespace sdk {

namespace {

// What the send gives when QQ is not there or the app is not registered.
constexpr int kNotInstalled = 1;

} // namespace

void QQClient::registerApp(const std::string& appId)
{
    record("registerApp", {core::Value(appId)});
    appId_ = appId;
}

std::string QQClient::schemeFor(const std::string& appId) { return "tencent" + appId; }

std::string QQClient::localAppId() const { return schemeFor(appId_); }

bool QQClient::isInstalled()
{
    record("isInstalled");
    return installed_;
}

int QQClient::sendTextToQQ(const std::string& text)
{
    record("sendTextToQQ", {core::Value(text)});
    return sendResult();
}

int QQClient::sendNewsToQZone(const std::string& link, const std::string& title, const std::string& description,
                              const std::string& previewImageURL)
{
    record("sendNewsToQZone",
           {core::Value(link), core::Value(title), core::Value(description), core::Value(previewImageURL)});
    return sendResult();
}

bool QQClient::handleOpenURL(const std::string& url, ResponseCallback callback)
{
    record("handleOpenURL", {core::Value(url)});
    // Parsing uses the currently registered id, so an answer for another app id, or one arriving
    // before registration, yields nothing.
    return deliverParsed(std::move(callback), parseReturnURL(url, appId_));
}

std::string QQClient::returnURL(int code) const
{
    if (appId_.empty()) {
        return {};
    }
    return schemeFor(appId_) + "://" + kHost + "?source_scheme=mqqapi&error=" + std::to_string(code) + "&version=1";
}

std::optional<int> QQClient::parseReturnURL(const std::string& url, const std::string& appId)
{
    const core::Url parsed = core::Url::parse(url);
    // An empty app id is refused first, so the bare scheme "tencent" is never accepted.
    if (appId.empty() || parsed.scheme != schemeFor(appId) || parsed.host != kHost) {
        return std::nullopt;
    }
    // Only the first "error" item counts; all other query items are skipped.
    for (const auto& [name, value] : parsed.queryItems()) {
        if (name != "error") {
            continue;
        }
        int code = 0;
        // from_chars must consume the whole value. "12x" stops early and "99999999999" overflows
        // an int, so both are refused rather than read as some other code.
        const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), code);
        if (failure != std::errc() || end != value.data() + value.size()) {
            return std::nullopt;
        }
        return code;
    }
    // A matching URL with no error item gives nothing, not a default code.
    return std::nullopt;
}

// Missing registration and a missing QQ app both give kNotInstalled, whatever result was set.
int QQClient::sendResult() const { return appId_.empty() || !installed_ ? kNotInstalled : sendResult_; }

} // namespace sdk
