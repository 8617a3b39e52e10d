#include "tests/support/AppSession.h"

#include "api/ZQAFHttpClient.h"
#include "api/ZQAppHooks.h"
#include "api/ZQUserInfoAD.h"
#include "app/launch/ZentivoApp.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/StandIns.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hud.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"
#include "quote/ZQNav0ViewController.h"
#include "shell/AppDelegate.h"
#include "shell/ZQAppScreens.h"
#include "shell/ZQShellHooks.h"

#include <stdexcept>

namespace apptest {

namespace {

// A toast's time on screen, and the reload the login posts a second after it.
constexpr core::Millis kToastMs = 2500;
constexpr core::Millis kAfterLoginMs = 1000;

} // namespace

AppSession::AppSession()
{
    prepareProcess();
    // The quick quote on the first tab turns its advertisements every 3 s
    // while it has two or more, and opens a running activity by itself:
    // the phone starts with neither; tests of those answer them again.
    answer("safe/safe-ad/list", R"({"flag":1,"msg":"","data":{"ads":[]}})");
    answer("safe/index/checkActivityCompatible", R"({"flag":1,"msg":"","data":{"HasActivity":"0","Url":""}})");
}

AppSession::~AppSession()
{
    // Runs before endProcess so the report sees the app's timers and requests before teardown
    // clears them; the Driver destructor's later call then does nothing.
    checkNothingPending();
    endProcess();
}

void AppSession::prepareProcess()
{
    // Resets the shared singletons so nothing from an earlier test's client or session carries
    // over; registration comes last so launch can find the delegate by its class name.
    ZQAFHttpClient::resetSharedClient();
    ZQUserInfoAD::resetShared();
    sdk::resetAll();
    ZentivoApp::registerAll();
}

void AppSession::endProcess()
{
    // In-flight requests are answered before the application is reset, and the loop then runs the
    // work that reset posts before the notification centre is emptied.
    waitForAnswers();
    ui::Application::shared().reset();
    core::RunLoop::main().runUntilIdle();
    core::NotificationCenter::defaultCenter().reset();
    // Each hook set goes back to its default-constructed value.
    ZQShellHooks::current() = {};
    ZQAppHooks::current() = {};
    ZQAppScreens::current() = {};
    ui::TabBarItem::resetAppearance();
    ui::NavigationBar::resetAppearance();
    ZQAFHttpClient::resetSharedClient();
    sdk::resetAll();
}

void AppSession::storeSession(const std::string& token, const std::string& userChecked)
{
    auto& session = ZQUserInfoAD::defaultUserInfoAD();
    session.setUserZQToken(core::Value(token));
    session.setUserChecked(core::Value(userChecked));
}

void AppSession::markLaunchedBefore() { core::UserDefaults::standard().setBool(true, "firstLaunch"); }

void AppSession::launch(const core::Value& options)
{
    // A failed launch throws at once, so a test never goes on without a running app.
    if (!uitest::Driver::launch(AppDelegate::kClassName, options)) {
        throw std::runtime_error("the app did not launch");
    }
    waitForAnswers();
    // The spinners of the answered requests fade out.
    advance(ui::kOverlayAnimationMs);
}

void AppSession::startLoggedIn()
{
    // Both writes come before launch so the started app finds them; userChecked keeps its default
    // of "0".
    markLaunchedBefore();
    storeSession(kToken);
    launch();
}

void AppSession::restart()
{
    // endProcess does not run the pending-work check, so work left by the first start is not
    // reported here.
    endProcess();
    core::UserDefaults::resetStandard();
    prepareProcess();
    launch();
}

void AppSession::logIn(const std::string& phone, const std::string& code)
{
    ZQShellHooks::presentLogin();
    // Lets the login screen's presentation finish before its fields are searched for.
    settle();
    typeInto(findByName("phoneNumTF"), phone);
    tap(findByName("checkNumBtn"));
    waitForAnswers();
    // Lets the toast shown after the code request leave the screen before typing the code.
    advance(kToastMs);
    typeInto(findByName("checkNumTF"), code);
    tap(findByName("loginBtn"));
    waitForAnswers();
    settle();
    // A screen still presented over the tab means the login screen stayed up.
    if (presented()) {
        throw std::runtime_error("the login did not finish; the window shows:\n" + describe());
    }
    // Fires the reload posted after the login, then waits for the requests it sends.
    advance(kAfterLoginMs);
    waitForAnswers();
}

void AppSession::open(std::shared_ptr<ui::ViewController> screen)
{
    auto* navigation = topNavigation();
    if (!navigation) {
        throw std::runtime_error("there is no navigation stack to open a screen on");
    }
    navigation->pushViewController(std::move(screen), true);
    settle();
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
    // A reference dynamic_cast throws std::bad_cast when the first tab's controller is of another
    // type.
    return dynamic_cast<ZQNav0ViewController&>(*app().nav0VC());
}

ui::ViewController* AppSession::presented() const
{
    // Null when no tab is selected or nothing is presented over the selected one.
    auto* selected = app().tabBarController()->selectedViewController();
    return selected ? selected->presentedViewController() : nullptr;
}

bool AppSession::openURL(const std::string& url, const std::string& sourceApplication)
{
    // The result is taken before the loop runs, so it reports whether the hand-over was accepted,
    // not what the posted work did.
    const bool handled = ui::Application::shared().handleIncomingURL(url, sourceApplication);
    core::RunLoop::main().runUntilIdle();
    return handled;
}

void AppSession::receivePush(const core::Value& payload)
{
    auto& application = ui::Application::shared();
    application.delegate()->didReceiveRemoteNotification(application, payload);
    core::RunLoop::main().runUntilIdle();
}

} // namespace apptest
