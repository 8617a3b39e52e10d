/*
 * Sets up the app at launch: the window, the three-tab bar, the vendor SDKs, location and push
 * registration. It keeps the first tab on either the agent workbench or the quick quote according
 * to the agent check, rerunning that check when login changes. It routes incoming URLs by source
 * and scheme to WeChat, QQ, Weibo or Alipay handling. It forwards push events to ZQPushRoad, which
 * reaches the current screen through selectedScreen. didFinishLaunchingWithOptions must create
 * versionPrompt_ before requestForAPPConfig, and the tab bar before it becomes the window's root.
 */
#include "shell/AppDelegate.h"

#include "api/ZQUserInfoAD.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/core/Owner.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/QQClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/sdk/WeiboClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "shell/CallbackRoute.h"
#include "shell/UserGuideViewController.h"
#include "shell/VersionCompare.h"
#include "shell/WXApiManager.h"
#include "shell/ZQAlixPayResult.h"
#include "shell/ZQAppScreens.h"
#include "shell/ZQFirstTabRoot.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQPushRoad.h"
#include "shell/ZQShareResultAlert.h"
#include "shell/ZQShellHooks.h"
#include "shell/ZQTabItem.h"
#include "shell/ZQUtils.h"
#include "shell/ZQVersionPrompt.h"

namespace {

constexpr int kBadgeSoundAlert = 7;
constexpr const char* kChannel = "APPStore";
constexpr const char* kWeChatDescription = "Zentivo-1.0.0-APPStore";

// A tab root in its navigation controller, with its title and pictures.
ui::ViewControllerPtr tab(ui::ViewControllerPtr root, const std::string& title, const std::string& image,
                          const std::string& selectedImage)
{
    root->setTitle(title);
    ZQTabItem::setImages(root->tabBarItem(), image, selectedImage);
    return std::make_shared<ZQNavigationController>(std::move(root));
}

// The app ids from the settings, which routeCallback uses to recognise callbacks in the app's own
// schemes.
CallbackIds callbackIds()
{
    const auto& settings = core::Settings::current();
    return {settings.wechatAppId, settings.weiboAppKey, settings.qqAppId};
}

} // namespace

void AppDelegate::registerClass()
{
    ui::Application::registerDelegateClass(kClassName, [] { return std::make_shared<AppDelegate>(); });
}

std::shared_ptr<AppDelegate> AppDelegate::shareAppDelegate()
{
    // This is null when the application's delegate is not an AppDelegate.
    return std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate());
}

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application& application, const core::Value& options)
{
    // A login change posted under "LocalUserInfoCheck" either reruns the agent check or falls back
    // to the quick quote.
    core::NotificationCenter::defaultCenter().addObserver(
        "LocalUserInfoCheck", weak_from_this(), [this](const core::Notification&) { userInfoChangeNoti(); });
    ZQShellHooks::install();
    // The guide screen calls this hook to hand the window back to the tab bar.
    ZQShellHooks::current().switchToOnline = core::whileAlive(shared_from_this(), &AppDelegate::switchToOnline);

    window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    window_->setBackgroundColor(ui::Color::rgb(240, 241, 241));

    scoreCheckHttp_ = ZQScoreCheckHttp::create();
    // The push road reaches the visible screen through a weak reference, so it gets null once the
    // delegate is gone or another root is shown.
    pushRoad_ = std::make_shared<ZQPushRoad>([weak = weak_from_this()]() -> ui::ViewController* {
        auto self = weak.lock();
        return self ? self->selectedScreen() : nullptr;
    });
    versionCheckHttp_ = ZQVersionCheckHttp::create();
    // versionPrompt_ has to exist here because requestForAPPConfig calls through it just below.
    versionPrompt_ = std::make_shared<ZQVersionPrompt>(versionCheckHttp_);

    requestForAPPConfig();
    // This must run before the window takes tabBarController_ as its root a few lines on, because
    // the controller is created here.
    loadTabBarVCS();
    registerVendorClients(options);
    application.setApplicationIconBadgeNumber(0);
    setBPush();

    window_->setRootViewController(tabBarController_);
    // The guide once, on the very first start; it hands the window back through switchToOnline.
    if (auto guide = UserGuideViewController::forFirstLaunch()) {
        window_->setRootViewController(std::move(guide));
    }
    // Only a logged-in user is checked; otherwise the first tab stays as loadTabBarVCS chose it
    // from the stored flag.
    if (ZQUserInfoAD::isLogin()) {
        requestCheck();
    }
    window_->makeKeyAndVisible();
    return true;
}

void AppDelegate::registerVendorClients(const core::Value& options)
{
    const auto& settings = core::Settings::current();
    auto analytics = sdk::Analytics::shared();
    analytics->startWithAppkey(settings.umengAppKey, 1, kChannel);
    analytics->setAppVersion(core::Bundle::main().shortVersion());

    askForLocation();
    net::Reachability::shared().startMonitoring();

    auto& bar = ui::NavigationBar::appearance();
    bar.barTintColor = ui::Color::white();
    bar.titleTextAttributes = {ui::Color::white(), ui::Font::boldSystem(18)};

    sdk::WeChatClient::shared()->registerApp(settings.wechatAppId, kWeChatDescription);
    auto weibo = sdk::WeiboClient::shared();
    weibo->enableDebugMode(settings.weiboDebug);
    weibo->registerApp(settings.weiboAppKey);
    sdk::QQClient::shared()->registerApp(settings.qqAppId);

    auto push = sdk::PushClient::shared();
    push->setupWithOptions(options);
    push->setDelegate(weak_from_this());
}

void AppDelegate::askForLocation()
{
    auto location = sdk::LocationManager::shared();
    // Nothing is asked when location services are on and already authorised.
    if (location->servicesEnabled() && sdk::isAuthorized(location->authorizationStatus())) {
        return;
    }
    // Systems below 8.0 get no when-in-use request.
    if (!systemIsAtLeast("8.0")) {
        return;
    }
    location->setDesiredAccuracy(sdk::LocationManager::kAccuracyBest);
    location->requestWhenInUseAuthorization();
}

void AppDelegate::loadTabBarVCS()
{
    tabBarController_ = std::make_shared<ui::TabBarController>();
    tabBarController_->setDelegate(weak_from_this());

    auto& screens = ZQAppScreens::current();
    // The first tab's root is kept in nav0VC_ so that later checks can switch it between the
    // workbench and the quick quote.
    nav0VC_ = screens.makeFirstTabRoot();
    tabBarController_->setViewControllers({
        std::make_shared<ZQNavigationController>(nav0VC_),
        tab(screens.makeMallTabRoot(), "途沃商城", "tuvoshangcheng.png", "wodeaiche_selected.png"),
        tab(screens.makeMineTabRoot(), "我的", "my_tab_normal.png", "my_tab.png"),
    });
    // At launch the stored flag decides the first tab; a stored "1" shows the workbench before any
    // fresh check answers.
    if (ZQUserInfoAD::defaultUserInfoAD().userChecked().intValue() == 1) {
        nav0VC_->showGongZuoTai();
    } else {
        nav0VC_->showCheXian();
    }
    auto& items = ui::TabBarItem::appearance();
    items.normalTitleColor = ui::Color::rgb(103, 103, 103);
    items.selectedTitleColor = ui::Color::rgb(235, 91, 38);
    ui::NavigationBar::appearance().tintColor = ui::Color::black();
    tabBarController_->setSelectedIndex(0);
}

void AppDelegate::requestForAPPConfig() { versionPrompt_->requestForAPPConfig(); }

void AppDelegate::requestCheck()
{
    scoreCheckHttp_->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    // A failed request leaves the first tab as it is.
    scoreCheckHttp_->getDataWithCompletionBlock(core::whileAlive(shared_from_this(), &AppDelegate::agentChecked),
                                                [](const net::Error&) { /* a failure shows nothing */ });
}

void AppDelegate::agentChecked()
{
    // An invalid answer leaves the stored flag and the first tab untouched.
    if (!scoreCheckHttp_->isValid()) {
        return;
    }
    auto& session = ZQUserInfoAD::defaultUserInfoAD();
    session.setUserChecked(scoreCheckHttp_->resultModel()->agentIdentify());
    // Any answer other than 1 is stored as "0"; for example, an agentIdentify of "2" is saved as
    // "0" and shows the quick quote.
    if (session.userChecked().intValue() != 1) {
        session.setUserChecked(core::Value("0"));
        loadFastTabBar();
        return;
    }
    loadTabBar();
    // The workbench is shown first, then refreshed with the new agent state.
    nav0VC_->gongZuoTaiRefreshData();
}

void AppDelegate::userInfoChangeNoti()
{
    // A logout skips the request and shows the quick quote right away.
    if (ZQUserInfoAD::isLogin()) {
        requestCheck();
        return;
    }
    loadFastTabBar();
}

void AppDelegate::loadTabBar() { nav0VC_->showGongZuoTai(); }

void AppDelegate::loadFastTabBar() { nav0VC_->showCheXian(); }

void AppDelegate::switchToOnline()
{
    // selectedScreen gives null while another root is shown, so the tab bar goes back first and
    // the push road can then present what waited meanwhile.
    window_->setRootViewController(tabBarController_);
    pushRoad_->presentWaiting();
}

void AppDelegate::setBPush()
{
    auto& application = ui::Application::shared();
    // On 8.0 and later, remote registration follows in didRegisterUserNotificationSettings; older
    // systems register the types directly.
    if (systemIsAtLeast("8.0")) {
        application.registerUserNotificationSettings(kBadgeSoundAlert);
        return;
    }
    application.registerForRemoteNotificationTypes(kBadgeSoundAlert);
}

void AppDelegate::didRegisterUserNotificationSettings(ui::Application& application, int)
{
    application.registerForRemoteNotifications();
}

void AppDelegate::tabBarControllerDidSelect(ui::TabBarController&, ui::ViewController& screen)
{
    // Selecting a tab pops its navigation stack to the root without animation; tabs of other kinds
    // stay as they are.
    if (auto* navigation = dynamic_cast<ui::NavigationController*>(&screen)) {
        navigation->popToRootViewControllerAnimated(false);
    }
}

bool AppDelegate::openURL(ui::Application&, const std::string& url, const std::string& sourceApplication,
                          const core::Value&)
{
    // Only where the URL comes from: its path and query carry payment results and tokens.
    const core::Url parsed = core::Url::parse(url);
    // Only the scheme, host and source are logged, never the path or the query.
    core::Log::line("openURL " + parsed.scheme + "://" + parsed.host + " from " + sourceApplication);
    switch (routeCallback(url, sourceApplication, callbackIds())) {
    case CallbackRoute::WeChatFromApp: return WXApiManager::sharedManager()->handleOpenURL(url);
    // Share results only show an alert and report the URL as unhandled.
    case CallbackRoute::QQShareResult: ZQShareResultAlert::show(qqShareResultMessage(url)); return false;
    case CallbackRoute::BrowserShared: ZQShareResultAlert::show("分享成功"); return false;
    case CallbackRoute::WeiboFromApp:
    case CallbackRoute::WeiboScheme:
        return sdk::WeiboClient::shared()->handleOpenURL(
            url, core::whileAlive(shared_from_this(), &AppDelegate::didReceiveWeiboResponse));
    // Alipay results go to processPaymentResult, which posts the outcome for the pay screens.
    case CallbackRoute::AlipayResult: return processPaymentResult(url);
    // With the delegate as receiver, WeChat's and QQ's answers show nothing.
    case CallbackRoute::WeChatScheme: return sdk::WeChatClient::shared()->handleOpenURL(url, {});
    case CallbackRoute::QQScheme: return sdk::QQClient::shared()->handleOpenURL(url, {});
    case CallbackRoute::Refused:
        core::Log::line("openURL refused: neither from an app it answers nor in a scheme of its own");
        return false;
    }
    // Reached only if the route value falls outside the cases above.
    return false;
}

bool AppDelegate::handleOpenURL(const std::string& url) { return WXApiManager::sharedManager()->handleOpenURL(url); }

bool AppDelegate::processPaymentResult(const std::string& url)
{
    return sdk::AlipayClient::shared()->processOrderWithPaymentResult(url, [](const core::DictionaryPtr& result) {
        // A null result is posted as an empty value, so observers of "alipaycallback" always get a
        // ZQAlixPayResult.
        const core::Value dictionary = result ? core::Value(result) : core::Value();
        core::Log::line("result = " + core::Log::answerExcerpt(dictionary.stringValue()));
        core::NotificationCenter::defaultCenter().post("alipaycallback",
                                                       core::Value::model(ZQAlixPayResult::fromResult(dictionary)));
    });
}

void AppDelegate::didReceiveWeiboResponse(const sdk::WeiboResponse& response)
{
    // Only send-message responses are handled; any other kind shows nothing.
    if (response.kind != sdk::WeiboResponse::Kind::SendMessage) {
        return;
    }
    // The token and user id are replaced only by non-empty values, so earlier ones survive a
    // response without them.
    if (!response.accessToken.empty()) {
        wbtoken_ = response.accessToken;
    }
    if (!response.userId.empty()) {
        wbCurrentUserID_ = response.userId;
    }
    ZQShareResultAlert::show(ZQShareResultAlert::messageForCode(response.statusCode, false));
}

void AppDelegate::sendTextContent(const std::string& text, int scene)
{
    auto wechat = sdk::WeChatClient::shared();
    // The send's result is discarded; without WeChat installed, an alert with one "确定" button
    // tells the user instead.
    if (wechat->isInstalled()) {
        (void)wechat->sendText(text, scene);
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("提示", "您还未安装微信！", std::weak_ptr<ui::AlertViewDelegate>(),
                                                 "确定");
    alert->show();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(ui::Application&, const core::Data& token)
{
    pushRoad_->didRegisterForRemoteNotificationsWithDeviceToken(token);
}

void AppDelegate::didFailToRegisterForRemoteNotifications(ui::Application&, const std::string& error)
{
    core::Log::line("Failed to get token, error: " + error);
}

void AppDelegate::didReceiveRemoteNotification(ui::Application&, const core::Value& userInfo)
{
    pushRoad_->didReceiveRemoteNotification(userInfo);
}

void AppDelegate::onMethod(const std::string& method, const core::DictionaryPtr& response)
{
    pushRoad_->onMethod(method, response);
}

std::shared_ptr<ZQOrderShowHttp> AppDelegate::orderShowHttp() const
{
    // Null before launch has created the push road.
    return pushRoad_ ? pushRoad_->orderShowHttp() : nullptr;
}

ui::ViewController* AppDelegate::selectedScreen() const
{
    // Null unless the tab bar is the window's current root, for example while the guide is
    // showing.
    if (!tabBarController_ || !window_ || window_->rootViewController() != tabBarController_.get()) {
        return nullptr;
    }
    return tabBarController_->selectedViewController();
}
