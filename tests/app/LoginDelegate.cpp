/*
 * Registers a factory that makes this test delegate and remembers the newest one, so tests can
 * reach the launched instance through last(). On launch it installs the shell hooks and puts three
 * bare tabs in a new key window. It then selects the third tab and presents the login screen,
 * inside a navigation controller, over that tab. The other callbacks only append what they are
 * handed to lists that tests read back. The one exception is a push carrying a non-empty "title",
 * which also presents a screen of that title.
 */
#include "tests/app/LoginDelegate.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "shell/ZQLoginVC.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQShellHooks.h"

namespace {

// A function-local static, so the pointer starts as nullptr and is shared by the factory and
// last(). The pointer does not own the delegate: the shared_ptr handed to the application does.
LoginDelegate*& lastLaunched()
{
    static LoginDelegate* delegate = nullptr;
    return delegate;
}

// Makes a screen with no content of its own; only its tab-bar item's title tells the tabs apart.
std::shared_ptr<ui::ViewController> tab(const std::string& title)
{
    auto screen = std::make_shared<ui::ViewController>();
    screen->tabBarItem().setTitle(title);
    return screen;
}

} // namespace

void LoginDelegate::registerClass()
{
    ui::Application::registerDelegateClass(kClassName, [] {
        auto delegate = std::make_shared<LoginDelegate>();
        // Each launch overwrites the pointer, so last() returns the most recent instance and stays
        // nullptr until the factory first runs.
        lastLaunched() = delegate.get();
        return delegate;
    });
}

LoginDelegate* LoginDelegate::last() { return lastLaunched(); }

bool LoginDelegate::didFinishLaunchingWithOptions(ui::Application&, const core::Value&)
{
    ZQShellHooks::install();
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({tab("途沃车险"), tab("途沃商城"), tab("我的")});
    window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    window_->setRootViewController(tabs);
    window_->makeKeyAndVisible();
    // Index 2 is the third tab, so selectedViewController() below returns that tab and the login
    // goes over it.
    tabs->setSelectedIndex(2);
    auto login = std::make_shared<ZQLoginVC>();
    login->setMark("mine");
    // The login is wrapped in a navigation controller and presented without animation, so it is in
    // place as soon as launching returns.
    tabs->selectedViewController()->presentViewController(std::make_shared<ZQNavigationController>(login), false);
    return true;
}

bool LoginDelegate::openURL(ui::Application&, const std::string& url, const std::string& sourceApplication,
                            const core::Value&)
{
    // Every URL is recorded in arrival order and answered true, whatever its source application.
    opened_.push_back({url, sourceApplication});
    return true;
}

void LoginDelegate::didReceiveRemoteNotification(ui::Application&, const core::Value& userInfo)
{
    pushes_.push_back(userInfo);
    // A payload that is not a dictionary, or has no "title", gives an empty string. Such a push is
    // still kept in pushes_ but presents nothing.
    const std::string title = userInfo.isDictionary() ? userInfo.dictionary()->get("title").text() : std::string();
    if (title.empty()) {
        return;
    }
    // Over a screen presented already, the tab presents nothing.
    auto screen = std::make_shared<ui::ViewController>();
    screen->setTitle(title);
    auto* tabs = dynamic_cast<ui::TabBarController*>(window_->rootViewController());
    tabs->selectedViewController()->presentViewController(screen, false);
}

void LoginDelegate::didRegisterForRemoteNotificationsWithDeviceToken(ui::Application&, const core::Data& token)
{
    // Only the token's size is kept; for example, a 32-byte token is recorded as "token of 32
    // bytes".
    registrations_.push_back("token of " + std::to_string(token.size()) + " bytes");
}

void LoginDelegate::didFailToRegisterForRemoteNotifications(ui::Application&, const std::string& error)
{
    registrations_.push_back("error " + error);
}
