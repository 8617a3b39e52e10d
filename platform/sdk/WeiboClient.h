#pragma once

#include "platform/core/Value.h"
#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"
#include "platform/sdk/WeiboResponse.h"

#include <functional>
#include <optional>
#include <string>

namespace sdk {

// Stand-in for the Weibo client library. A share carries text, image data
// and an authorisation request (scope "all") with the stored access token;
// Weibo answers a share or a sign-in by opening "wb<app key>://response/?..."
// in the app, the answer's kind among its fields.
class WeiboClient : public StandIn, public SharedInstance<WeiboClient> {
public:
    using ResponseCallback = std::function<void(const WeiboResponse& response)>;

    static constexpr int kShared = 0;

    bool registerApp(const std::string& appKey);
    void enableDebugMode(bool enabled);
    // False before registration. The token is recorded, never logged.
    [[nodiscard]] bool sendShare(const std::string& text, const core::Data& image, const std::string& scope,
                                 const std::string& accessToken);
    // True for an answer URL of the registered key; the answer goes to
    // `callback` on the main run loop.
    [[nodiscard]] bool handleOpenURL(const std::string& url, ResponseCallback callback);

    // Weibo's side, for tests and the terminal.
    [[nodiscard]] bool debugMode() const { return debug_; }
    // The URL by which Weibo answers the app; empty before registration.
    [[nodiscard]] std::string returnURL(const WeiboResponse& response) const;
    [[nodiscard]] static std::optional<WeiboResponse> parseReturnURL(const std::string& url, const std::string& appKey);

private:
    // The host of the URL by which Weibo answers, and the app's scheme for its key.
    static constexpr const char* kHost = "response";
    [[nodiscard]] static std::string schemeFor(const std::string& appKey);

    std::string appKey_;
    bool debug_ = false;
};

} // namespace sdk
