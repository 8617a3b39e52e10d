#pragma once

#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"

#include <functional>
#include <optional>
#include <string>

namespace sdk {

// Stand-in for the QQ client library: text to a QQ chat, news to QZone.
// A send gives a result code at once (0 sent to QQ; settable), and QQ
// answers later by opening "tencent<app id>://response_from_qq?...&error=<code>&version=1"
// in the app; the app may read that code from the URL itself (the text
// after the second-last "=").
class QQClient : public StandIn, public SharedInstance<QQClient> {
public:
    using ResponseCallback = std::function<void(int code)>;

    static constexpr int kSent = 0;

    // The sign-in object: app id, and the local id "tencent" + app id.
    void registerApp(const std::string& appId);
    [[nodiscard]] std::string localAppId() const;
    [[nodiscard]] bool isInstalled();
    [[nodiscard]] int sendTextToQQ(const std::string& text);
    [[nodiscard]] int sendNewsToQZone(const std::string& link, const std::string& title, const std::string& description,
                                      const std::string& previewImageURL);
    // True for an answer URL of the registered app id; the code goes to
    // `callback` on the main run loop.
    [[nodiscard]] bool handleOpenURL(const std::string& url, ResponseCallback callback);

    // QQ's side, for tests and the terminal.
    void setInstalled(bool installed) { installed_ = installed; }
    void setSendResult(int code) { sendResult_ = code; }
    // The URL by which QQ answers the app; empty before registration.
    [[nodiscard]] std::string returnURL(int code) const;
    [[nodiscard]] static std::optional<int> parseReturnURL(const std::string& url, const std::string& appId);

private:
    // The host of the URL by which QQ answers, and the app's scheme for its id.
    static constexpr const char* kHost = "response_from_qq";
    [[nodiscard]] static std::string schemeFor(const std::string& appId);

    [[nodiscard]] int sendResult() const;

    std::string appId_;
    bool installed_ = true;
    int sendResult_ = kSent;
};

} // namespace sdk
