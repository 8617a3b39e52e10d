#pragma once

#include "platform/core/Value.h"
#include "platform/ui/ApplicationDelegate.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Window;

enum class ApplicationState { Active, Inactive, Background };
enum class StatusBarStyle { Default, LightContent };

// The running app: its delegate, state, badge, status bar, key window and
// the outgoing URLs it was asked to open (recorded; the answer is settable).
class Application {
public:
    using DelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;

    // The launch option that holds the payload of the notification the
    // app was opened from.
    static constexpr const char* kLaunchOptionsRemoteNotificationKey =
        "UIApplicationLaunchOptionsRemoteNotificationKey";

    [[nodiscard]] static Application& shared();

    // Delegate classes by name, registered by the app before entry.
    static void registerDelegateClass(const std::string& name, DelegateFactory factory);
    [[nodiscard]] static bool isDelegateClassRegistered(const std::string& name);
    // Process entry: makes the delegate by name, launches, then runs the
    // main run loop until it quits. Returns the exit code.
    static int main(int argc, char** argv, const std::string& delegateClassName);
    // Makes the delegate by name and sends it the launch; false when the
    // name is unknown or the delegate refuses to launch. When the options
    // hold a notification's payload, the delegate receives that
    // notification on the next turn of the main run loop.
    bool launch(const std::string& delegateClassName, const core::Value& options = {});
    [[nodiscard]] std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    [[nodiscard]] ApplicationState applicationState() const { return state_; }
    // Moves between states, telling the delegate as the platform does.
    void enterBackground();
    void enterForeground();

    [[nodiscard]] long applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(long badge) { badge_ = badge; }

    // Outgoing URLs ("tel:", the store page).
    bool openURL(const std::string& url);
    [[nodiscard]] bool canOpenURL(const std::string& url) const;
    [[nodiscard]] const std::vector<std::string>& openedURLs() const { return opened_; }
    void setOpenURLAnswer(bool answer) { openAnswer_ = answer; }
    // Schemes canOpenURL answers yes for (default: http, https, tel, itms-apps).
    void setCanOpenScheme(const std::string& scheme, bool can) { schemes_[scheme] = can; }
    // An incoming call-back URL from another app, handed to the delegate.
    bool handleIncomingURL(const std::string& url, const std::string& sourceApplication);

    // Push registration: recorded; settings registration is answered to
    // the delegate on the next turn of the main run loop.
    void registerUserNotificationSettings(int types);
    void registerForRemoteNotifications();
    void registerForRemoteNotificationTypes(int types);
    [[nodiscard]] int registeredNotificationTypes() const { return notificationTypes_; }
    [[nodiscard]] bool isRegisteredForRemoteNotifications() const { return remoteRegistered_; }
    // The phone's answer to that registration (tests and the terminal):
    // the device token, or why there is none, reaches the delegate on the
    // next turn of the main run loop. False, and nothing is sent, until the
    // app has registered for remote notifications.
    bool answerRemoteRegistration(const core::Data& deviceToken);
    bool failRemoteRegistration(const std::string& error);

    [[nodiscard]] bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
    [[nodiscard]] StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style) { statusBarStyle_ = style; }

    [[nodiscard]] Window* keyWindow() const { return keyWindow_; }
    // The platform's system version text ("9.3" by default).
    [[nodiscard]] const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }

    // Touch delivery stops while a transition runs.
    void beginIgnoringInteractionEvents() { ++ignoring_; }
    void endIgnoringInteractionEvents();
    [[nodiscard]] bool isIgnoringInteractionEvents() const { return ignoring_ > 0; }

    // Forgets the delegate, windows and every recorded state (between tests).
    void reset();

private:
    friend class Window;
    Application() = default;
    // Calls the delegate of now on the next turn of the main run loop,
    // unless it is gone by then.
    void postToDelegate(std::function<void(ApplicationDelegate&, Application&)> call);

    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::Active;
    long badge_ = 0;
    std::vector<std::string> opened_;
    bool openAnswer_ = true;
    std::map<std::string, bool> schemes_;
    int notificationTypes_ = 0;
    bool remoteRegistered_ = false;
    bool statusBarHidden_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    Window* keyWindow_ = nullptr;
    std::string systemVersion_ = "9.3";
    int ignoring_ = 0;
};

} // namespace ui
