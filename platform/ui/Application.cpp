/*
 * Keeps the single application object. A name-to-factory table makes the delegate at launch, and
 * the state, URL, notification and status-bar fields record what the app asks for. Launch and the
 * background and foreground moves call the delegate directly, in the platform's order.
 * Registration answers and a launch notification reach the delegate through postToDelegate on a
 * later turn of the main run loop. reset returns everything to defaults between tests.
 */
#include "platform/ui/Application.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarItem.h"

namespace ui {

namespace {

std::map<std::string, Application::DelegateFactory>& factories()
{
    // A function-local static exists before any registration uses it, whatever the order of static
    // initialisation.
    static std::map<std::string, Application::DelegateFactory> known;
    return known;
}

std::string schemeOf(const std::string& url)
{
    // Everything before the first colon: "tel:123" gives "tel". A URL without a colon gives an
    // empty scheme.
    const auto colon = url.find(':');
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

} // namespace

Application& Application::shared()
{
    static Application application;
    return application;
}

void Application::registerDelegateClass(const std::string& name, DelegateFactory factory)
{
    // A second registration under the same name replaces the first factory.
    factories()[name] = std::move(factory);
}

bool Application::isDelegateClassRegistered(const std::string& name) { return factories().contains(name); }

int Application::main(int, char**, const std::string& delegateClassName)
{
    if (!shared().launch(delegateClassName)) {
        return 1;
    }
    core::RunLoop::main().run();
    return 0;
}

bool Application::launch(const std::string& delegateClassName, const core::Value& options)
{
    auto it = factories().find(delegateClassName);
    if (it == factories().end()) {
        core::Log::line("Unable to instantiate the UIApplication delegate of class " + delegateClassName);
        return false;
    }
    delegate_ = it->second();
    // The state reads Inactive during didFinishLaunchingWithOptions and Active from
    // applicationDidBecomeActive on, whatever launch answers.
    state_ = ApplicationState::Inactive;
    // The local reference keeps the delegate alive through its own calls, even if one of them
    // replaces or clears delegate_.
    auto delegate = delegate_;
    const bool launched = delegate->didFinishLaunchingWithOptions(*this, options);
    state_ = ApplicationState::Active;
    delegate->applicationDidBecomeActive(*this);
    // Only a dictionary stored under the remote-notification key is delivered; any other option
    // shape sends nothing.
    const core::Value payload =
        options.isDictionary() ? options.dictionary()->get(kLaunchOptionsRemoteNotificationKey) : core::Value();
    if (payload.isDictionary()) {
        postToDelegate(
            [payload](ApplicationDelegate& d, Application& app) { d.didReceiveRemoteNotification(app, payload); });
    }
    return launched;
}

void Application::enterBackground()
{
    // Already in the background, or with no delegate, nothing is sent, so repeated calls don't
    // tell the delegate twice.
    if (state_ == ApplicationState::Background || !delegate_) {
        return;
    }
    auto delegate = delegate_;
    delegate->applicationWillResignActive(*this);
    state_ = ApplicationState::Background;
    delegate->applicationDidEnterBackground(*this);
}

void Application::enterForeground()
{
    if (state_ != ApplicationState::Background || !delegate_) {
        return;
    }
    auto delegate = delegate_;
    delegate->applicationWillEnterForeground(*this);
    state_ = ApplicationState::Active;
    delegate->applicationDidBecomeActive(*this);
}

bool Application::openURL(const std::string& url)
{
    // The URL is recorded whatever answer is given.
    opened_.push_back(url);
    return openAnswer_;
}

bool Application::canOpenURL(const std::string& url) const
{
    const std::string scheme = schemeOf(url);
    // A scheme set with setCanOpenScheme overrides the default list either way: setting "tel" to
    // false makes "tel:1" answer false.
    if (auto it = schemes_.find(scheme); it != schemes_.end()) {
        return it->second;
    }
    return scheme == "http" || scheme == "https" || scheme == "tel" || scheme == "itms-apps";
}

bool Application::handleIncomingURL(const std::string& url, const std::string& sourceApplication)
{
    auto delegate = delegate_;
    return delegate && delegate->openURL(*this, url, sourceApplication, {});
}

void Application::postToDelegate(std::function<void(ApplicationDelegate&, Application&)> call)
{
    // The weak pointer means a pending call doesn't keep the delegate alive; if it has been
    // destroyed by the next turn, the call is dropped.
    std::weak_ptr<ApplicationDelegate> weak = delegate_;
    core::RunLoop::main().post([weak, call = std::move(call)] {
        if (auto delegate = weak.lock()) {
            call(*delegate, Application::shared());
        }
    });
}

void Application::registerUserNotificationSettings(int types)
{
    notificationTypes_ = types;
    postToDelegate(
        [types](ApplicationDelegate& d, Application& app) { d.didRegisterUserNotificationSettings(app, types); });
}

bool Application::answerRemoteRegistration(const core::Data& deviceToken)
{
    // Without a prior registerForRemoteNotifications or registerForRemoteNotificationTypes,
    // nothing is posted.
    if (!remoteRegistered_) {
        return false;
    }
    postToDelegate([deviceToken](ApplicationDelegate& d, Application& app) {
        d.didRegisterForRemoteNotificationsWithDeviceToken(app, deviceToken);
    });
    return true;
}

bool Application::failRemoteRegistration(const std::string& error)
{
    if (!remoteRegistered_) {
        return false;
    }
    postToDelegate(
        [error](ApplicationDelegate& d, Application& app) { d.didFailToRegisterForRemoteNotifications(app, error); });
    return true;
}

void Application::registerForRemoteNotifications() { remoteRegistered_ = true; }

void Application::registerForRemoteNotificationTypes(int types)
{
    notificationTypes_ = types;
    remoteRegistered_ = true;
}

void Application::endIgnoringInteractionEvents()
{
    // Extra end calls stop at zero, so begin and end nest as a counter.
    if (ignoring_ > 0) {
        --ignoring_;
    }
}

void Application::reset()
{
    delegate_.reset();
    state_ = ApplicationState::Active;
    badge_ = 0;
    opened_.clear();
    openAnswer_ = true;
    schemes_.clear();
    notificationTypes_ = 0;
    remoteRegistered_ = false;
    statusBarHidden_ = false;
    statusBarStyle_ = StatusBarStyle::Default;
    keyWindow_ = nullptr;
    systemVersion_ = "9.3";
    ignoring_ = 0;
    // Shared state held outside this object is cleared too, so one test's screen, named images,
    // bar appearances and pasteboard don't carry into the next.
    Screen::main().reset();
    Image::resetNamed();
    NavigationBar::resetAppearance();
    TabBarItem::resetAppearance();
    Pasteboard::general().clear();
}

} // namespace ui
