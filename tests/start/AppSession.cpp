/*
 * Sets up and tears down the process-wide state around one run of the app for the start tests.
 * Construction resets the shared HTTP client, the session store and the sdk clients, then
 * registers the app by name. Destruction waits for pending answers, resets the application, drains
 * the main run loop, and clears notifications, hook tables and bar appearances. launch goes
 * through the shell driver with the delegate's class name, and restart repeats the teardown around
 * a wipe of the standard user defaults. openURL and receivePush hand their input to the
 * application and run the main loop until idle, so the effects are visible when they return.
 */
#include "tests/start/AppSession.h"

#include "api/ZQAFHttpClient.h"
#include "api/ZQAppHooks.h"
#include "api/ZQUserInfoAD.h"
#include "app/launch/ZentivoApp.h"
#include "order/ZQOrderRouting.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/StandIns.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBarItem.h"
#include "quote/ZQNav0ViewController.h"
#include "shell/AppDelegate.h"
#include "shell/ZQAppScreens.h"
#include "shell/ZQShellHooks.h"

#include <stdexcept>

namespace starttest {

// A text that does not parse throws instead of yielding an empty value, so a broken fixture text
// fails the test at the point where it is used.
core::Value json(const std::string& text)
{
    auto parsed = core::parseJson(text);
    if (!parsed) {
        throw std::runtime_error("not JSON: " + text);
    }
    return *parsed;
}

AppSession::AppSession() { prepareProcess(); }

AppSession::~AppSession() { endProcess(); }

void AppSession::prepareProcess()
{
    ZQAFHttpClient::resetSharedClient();
    ZQUserInfoAD::resetShared();
    sdk::resetAll();
    ZentivoApp::registerAll();
}

void AppSession::endProcess()
{
    // Waiting first lets answers still on their way reach the app while it still exists, before
    // the application below is reset.
    driver_.waitForAnswers();
    ui::Application::shared().reset();
    // Draining the loop after the reset lets work that the reset queued run before the
    // notification center and hook tables are cleared.
    core::RunLoop::main().runUntilIdle();
    core::NotificationCenter::defaultCenter().reset();
    ZQShellHooks::current() = {};
    ZQAppHooks::current() = {};
    ZQAppScreens::current() = {};
    ui::TabBarItem::resetAppearance();
    ui::NavigationBar::resetAppearance();
    // The HTTP client and sdk clients are reset at both ends, so a session neither inherits nor
    // leaves behind their state.
    ZQAFHttpClient::resetSharedClient();
    sdk::resetAll();
}

void AppSession::storeSession(const std::string& token, const std::string& userChecked)
{
    auto& session = ZQUserInfoAD::defaultUserInfoAD();
    session.setUserZQToken(core::Value(token));
    session.setUserChecked(core::Value(userChecked));
}

// Sets the "firstLaunch" flag. Without it, a launch starts with the user guide as the window's
// root, as PushTest's guide tests rely on.
void AppSession::markLaunchedBefore() { core::UserDefaults::standard().setBool(true, "firstLaunch"); }

void AppSession::launch(const core::Value& options)
{
    // A failed launch throws, so no test goes on against an app that never started.
    if (!driver_.launch(AppDelegate::kClassName, options)) {
        throw std::runtime_error("the app did not launch");
    }
    driver_.waitForAnswers();
}

void AppSession::restart()
{
    endProcess();
    // The defaults are wiped between teardown and setup, so a restart loses the flag from
    // markLaunchedBefore unless it is set again.
    core::UserDefaults::resetStandard();
    prepareProcess();
    launch();
}

std::vector<std::string> AppSession::requestedPaths()
{
    std::vector<std::string> paths;
    for (const auto& request : service().requests()) {
        paths.push_back(request.path);
    }
    return paths;
}

AppDelegate& AppSession::app() const
{
    auto delegate = AppDelegate::shareAppDelegate();
    if (!delegate) {
        throw std::runtime_error("the app is not running");
    }
    return *delegate;
}

ZQNav0ViewController& AppSession::firstTab() const
{
    // A cast on a reference, so a first tab of another class throws std::bad_cast rather than
    // returning null.
    return dynamic_cast<ZQNav0ViewController&>(*app().nav0VC());
}

ui::ViewController* AppSession::presented() const
{
    auto* selected = app().tabBarController()->selectedViewController();
    // Null when no tab is selected, and also when the selected tab presents nothing.
    return selected ? selected->presentedViewController() : nullptr;
}

bool AppSession::openURL(const std::string& url, const std::string& sourceApplication)
{
    const bool handled = ui::Application::shared().handleIncomingURL(url, sourceApplication);
    // The handler's result is taken before the loop runs, but work it queued, such as showing an
    // alert, finishes before the caller looks.
    core::RunLoop::main().runUntilIdle();
    return handled;
}

void AppSession::receivePush(const core::Value& payload)
{
    auto& application = ui::Application::shared();
    application.delegate()->didReceiveRemoteNotification(application, payload);
    core::RunLoop::main().runUntilIdle();
}

} // namespace starttest
