#pragma once

#include "api/endpoints/ZQOrderShowHttp.h"
#include "api/endpoints/ZQScoreCheckHttp.h"
#include "api/endpoints/ZQVersionCheckHttp.h"
#include "platform/sdk/PushClientDelegate.h"
#include "platform/sdk/WeiboResponse.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>

class ZQFirstTabRoot;
class ZQPushRoad;
class ZQVersionPrompt;

// The application delegate: starts the app (window, three-tab bar, the
// vendor clients, the version and agent checks, the first-launch guide)
// and takes the call-back URLs, the payment result and the pushes. One
// object for the life of the process, made by the platform from the class
// name "AppDelegate".
class AppDelegate final : public ui::ApplicationDelegate,
                          public ui::TabBarControllerDelegate,
                          public sdk::PushClientDelegate,
                          public std::enable_shared_from_this<AppDelegate> {
public:
    static constexpr const char* kClassName = "AppDelegate";

    // Makes the class known to the platform by its name.
    static void registerClass();
    // The running application's delegate, or null.
    [[nodiscard]] static std::shared_ptr<AppDelegate> shareAppDelegate();

    bool didFinishLaunchingWithOptions(ui::Application& application, const core::Value& options) override;
    void loadTabBarVCS();
    void requestForAPPConfig();
    void requestCheck();
    // "LocalUserInfoCheck": the agent check for a member, else the quick quote.
    void userInfoChangeNoti();
    void loadTabBar();
    void loadFastTabBar();
    // The tab bar becomes the window's root again (the guide is left), and
    // a push that came meanwhile is presented.
    void switchToOnline();
    void setBPush();
    void didRegisterUserNotificationSettings(ui::Application& application, int types) override;
    // A tap on a tab pops that tab's stack to its root, without animation.
    void tabBarControllerDidSelect(ui::TabBarController& controller, ui::ViewController& screen) override;

    // Call-back URLs, first by the calling app, then by the URL.
    bool openURL(ui::Application& application, const std::string& url, const std::string& sourceApplication,
                 const core::Value& annotation) override;
    // The platform's older one-argument call-back: every URL to WeChat.
    [[nodiscard]] bool handleOpenURL(const std::string& url);
    // A share's answer keeps the token and user id it brings and shows the
    // result; any other kind of answer is ignored.
    void didReceiveWeiboResponse(const sdk::WeiboResponse& response);
    // A WeChat text to a chat (scene 0) or the timeline (1), when WeChat is installed.
    void sendTextContent(const std::string& text, int scene);

    void didRegisterForRemoteNotificationsWithDeviceToken(ui::Application& application,
                                                          const core::Data& token) override;
    void didFailToRegisterForRemoteNotifications(ui::Application& application, const std::string& error) override;
    void didReceiveRemoteNotification(ui::Application& application, const core::Value& userInfo) override;
    // The push service's answers ("bind", "unbind").
    void onMethod(const std::string& method, const core::DictionaryPtr& response) override;

    [[nodiscard]] const std::shared_ptr<ui::Window>& window() const { return window_; }
    [[nodiscard]] const std::shared_ptr<ui::TabBarController>& tabBarController() const { return tabBarController_; }
    [[nodiscard]] const std::string& wbtoken() const { return wbtoken_; }
    [[nodiscard]] const std::string& wbCurrentUserID() const { return wbCurrentUserID_; }
    [[nodiscard]] const std::shared_ptr<ZQScoreCheckHttp>& scoreCheckHttp() const { return scoreCheckHttp_; }
    [[nodiscard]] const std::shared_ptr<ZQVersionCheckHttp>& versionCheckHttp() const { return versionCheckHttp_; }
    [[nodiscard]] std::shared_ptr<ZQOrderShowHttp> orderShowHttp() const;
    [[nodiscard]] const std::shared_ptr<ZQFirstTabRoot>& nav0VC() const { return nav0VC_; }

private:
    void registerVendorClients(const core::Value& options);
    void askForLocation();
    void agentChecked();
    [[nodiscard]] bool processPaymentResult(const std::string& url);
    // The selected tab's screen while the tab bar is the window's root.
    [[nodiscard]] ui::ViewController* selectedScreen() const;

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::TabBarController> tabBarController_;
    std::string wbtoken_;
    std::string wbCurrentUserID_;
    std::shared_ptr<ZQScoreCheckHttp> scoreCheckHttp_;
    std::shared_ptr<ZQVersionCheckHttp> versionCheckHttp_;
    std::shared_ptr<ZQFirstTabRoot> nav0VC_;
    std::shared_ptr<ZQVersionPrompt> versionPrompt_;
    std::shared_ptr<ZQPushRoad> pushRoad_;
};
