#pragma once

#include "platform/core/Value.h"
#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"

#include <functional>
#include <optional>
#include <string>

namespace sdk {

// Stand-in for the WeChat client library. Shares go to a chat (scene 0) or
// the timeline (scene 1); WeChat answers by opening "<app id>://share/?..."
// in the app, which hands it to handleOpenURL(). Answer codes: 0 shared,
// -4 refused, others failed.
class WeChatClient : public StandIn, public SharedInstance<WeChatClient> {
public:
    using ResponseCallback = std::function<void(int code)>;

    static constexpr int kSceneChat = 0;
    static constexpr int kSceneTimeline = 1;
    static constexpr int kShared = 0;
    static constexpr int kRefused = -4;

    bool registerApp(const std::string& appId, const std::string& description);
    [[nodiscard]] bool isInstalled();
    // False unless registered, installed and the scene is 0 or 1.
    [[nodiscard]] bool sendText(const std::string& text, int scene);
    [[nodiscard]] bool sendMedia(const std::string& title, const std::string& description, const core::Data& thumbnail,
                                 const std::string& link, int scene);
    // True for an answer URL of the registered app id; its code goes to
    // `callback` on the main run loop.
    [[nodiscard]] bool handleOpenURL(const std::string& url, ResponseCallback callback);

    // WeChat's side, for tests and the terminal.
    void setInstalled(bool installed) { installed_ = installed; }
    // The URL by which WeChat answers the app; empty before registration.
    [[nodiscard]] std::string returnURL(int code) const;
    [[nodiscard]] static std::optional<int> parseReturnURL(const std::string& url, const std::string& appId);

private:
    [[nodiscard]] bool canSend(int scene) const;

    std::string appId_;
    bool installed_ = true;
};

} // namespace sdk
