#pragma once

#include "platform/core/Value.h"
#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"
#include "platform/sdk/WeChatMessages.h"

#include <memory>
#include <optional>
#include <string>

namespace sdk {

// Stand-in for the WeChat client library. Shares go to a chat (scene 0) or
// the timeline (scene 1). WeChat comes back to the app by opening
// "<app id>://<kind>/?..." in it, which hands the URL to handleOpenURL():
// an answer ("share", "oauth", "card", with its code: 0 done, -4 refused,
// others failed) or a request ("getmessage", "showmessage", "launch").
class WeChatClient : public StandIn, public SharedInstance<WeChatClient> {
public:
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
    // True for a URL of WeChat's to the registered app id; what it brings
    // goes to the receiver (held weakly; none: dropped) on the main run loop.
    [[nodiscard]] bool handleOpenURL(const std::string& url, std::weak_ptr<WeChatReceiver> receiver);

    // WeChat's side, for tests and the terminal.
    void setInstalled(bool installed) { installed_ = installed; }
    // The URL by which WeChat answers the app, or makes a request of it;
    // empty before registration.
    [[nodiscard]] std::string returnURL(int code,
                                        WeChatResponse::Kind kind = WeChatResponse::Kind::SendMessage) const;
    [[nodiscard]] std::string requestURL(WeChatRequest::Kind kind) const;
    [[nodiscard]] static std::optional<WeChatMessage> parseReturnURL(const std::string& url, const std::string& appId);

private:
    [[nodiscard]] bool canSend(int scene) const;

    std::string appId_;
    bool installed_ = true;
};

} // namespace sdk
