#pragma once

#include "platform/core/Value.h"
#include "tests/support/AppDriver.h"

#include <memory>
#include <string>
#include <vector>

class AppDelegate;
class ZQNav0ViewController;

namespace ui {
class ViewController;
}

namespace apptest {

// The whole app on the test stage, as a person's phone: the app driver
// (clock, home folder, screen, the fixture service on loopback as the
// app's server, a reachable network), fresh vendor clients and session
// store, and the app registered by name. Ending it quits the app.
//
//     AppSession app;
//     app.startLoggedIn();
//     app.tapTab(2);
//     EXPECT_TRUE(app.isShowing("我的"));
class AppSession : public AppDriver {
public:
    // The member the fixture service's login answers with.
    static constexpr const char* kPhone = "13800138000";
    static constexpr const char* kToken = "demo-token-5f2c";

    AppSession();
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // The phone before the start.
    // A member logged in on an earlier start, with the agent flag then stored.
    void storeSession(const std::string& token, const std::string& userChecked = "0");
    // The guide was seen on an earlier start.
    void markLaunchedBefore();

    // Starts the app by its delegate's class name and waits until the
    // start-up requests are answered.
    void launch(const core::Value& options = {});
    // A phone that has used the app before, logged in as kToken, started:
    // the tab bar shows with the first tab.
    void startLoggedIn();
    // Quits the app and starts it again on the same phone.
    void restart();

    // Logs in through the login screen, presented over the tab as the app
    // does when a screen asks for a login: the phone number, a code from
    // the service, the code typed, the login; waits until the login screen
    // has gone and its toasts and timers are over.
    void logIn(const std::string& phone = kPhone, const std::string& code = "123456");
    // Pushes the screen onto the top navigation stack, as its opener in the
    // app would, and lets the transition finish.
    void open(std::shared_ptr<ui::ViewController> screen);

    [[nodiscard]] AppDelegate& app() const;
    [[nodiscard]] ZQNav0ViewController& firstTab() const;
    // The screen presented over the tab bar, or null.
    [[nodiscard]] ui::ViewController* presented() const;

    // Another app returns to this one with the URL, as the platform hands it over.
    bool openURL(const std::string& url, const std::string& sourceApplication);
    // A remote notification arrives with the payload.
    void receivePush(const core::Value& payload);

private:
    void prepareProcess();
    void endProcess();
};

} // namespace apptest
