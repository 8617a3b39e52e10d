#pragma once

#include "platform/core/Value.h"
#include "tests/shell/Driver.h"

#include <memory>
#include <string>
#include <vector>

class AppDelegate;
class ZQNav0ViewController;

namespace starttest {

// The whole app on the test stage, as a person's phone: the shell's driver
// (clock, home folder, screen, the fixture service on loopback as the
// app's server, a reachable network), fresh vendor clients and session
// store, and the app registered by name. Ending it quits the app.
class AppSession {
public:
    AppSession();
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    [[nodiscard]] shelltest::Driver& driver() { return driver_; }
    [[nodiscard]] fixture::FixtureService& service() { return driver_.service(); }

    // A member logged in on an earlier start, with the agent flag then stored.
    void storeSession(const std::string& token, const std::string& userChecked = "0");
    // The guide was seen on an earlier start.
    void markLaunchedBefore();

    // Starts the app by its delegate's class name and waits until the
    // start-up requests are answered.
    void launch(const core::Value& options = {});
    // Quits the app and starts it again on the same phone.
    void restart();
    // The paths the app asked for, in order.
    [[nodiscard]] std::vector<std::string> requestedPaths();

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

    shelltest::Driver driver_;
};

// A dictionary from a JSON text.
[[nodiscard]] core::Value json(const std::string& text);

} // namespace starttest
