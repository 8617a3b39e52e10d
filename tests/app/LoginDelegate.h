#pragma once

#include "platform/core/Value.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>
#include <vector>

// The least start-up the terminal's tests need, registered under a name of
// its own: a window with three tabs and the login presented over the third,
// as "我的" does for a person not logged in. It keeps the call-back URLs,
// pushes and push registration answers it is handed; a push with a "title"
// presents a screen of that title over the selected tab.
class LoginDelegate : public ui::ApplicationDelegate {
public:
    static constexpr const char* kClassName = "TerminalTestLoginDelegate";

    struct OpenedURL {
        std::string url;
        std::string sourceApplication;
    };

    // Registers the class; the latest launched instance is `last()`.
    static void registerClass();
    [[nodiscard]] static LoginDelegate* last();

    bool didFinishLaunchingWithOptions(ui::Application& application, const core::Value& options) override;
    bool openURL(ui::Application& application, const std::string& url, const std::string& sourceApplication,
                 const core::Value& annotation) override;
    void didReceiveRemoteNotification(ui::Application& application, const core::Value& userInfo) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(ui::Application& application,
                                                          const core::Data& token) override;
    void didFailToRegisterForRemoteNotifications(ui::Application& application, const std::string& error) override;

    [[nodiscard]] const std::vector<OpenedURL>& opened() const { return opened_; }
    [[nodiscard]] const std::vector<core::Value>& pushes() const { return pushes_; }
    // The device tokens ("token of N bytes") and failures ("error <text>") handed over.
    [[nodiscard]] const std::vector<std::string>& registrations() const { return registrations_; }

private:
    std::shared_ptr<ui::Window> window_;
    std::vector<OpenedURL> opened_;
    std::vector<core::Value> pushes_;
    std::vector<std::string> registrations_;
};
