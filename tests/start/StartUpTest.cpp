/*
 * Drives the app's launch through AppSession and checks what the start-up does: the checks it
 * sends to the service, the first-launch guide, the three tabs, the registrations with the vendor
 * clients, the push and location permissions, and how the first tab moves between the workbench
 * and the quick quote. Each test builds its own AppSession, and most mark the app as launched
 * before so the guide is skipped. Service answers, settings and system versions are set before
 * launch(), and the test then reads recorded requests, screens and the shared client fakes. Each
 * parameterised suite keeps a case table, and its name field becomes the test name.
 */
#include "tests/support/AppSession.h"

#include "api/ZQUserInfoAD.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/QQClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/sdk/WeiboClient.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hud.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "quote/ZQNav0ViewController.h"
#include "shell/AppDelegate.h"
#include "shell/UserGuideViewController.h"
#include "shell/ZQAppScreens.h"
#include "shell/ZQViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace apptest {
namespace {

using Strings = std::vector<std::string>;

// The start-up's own checks among the paths asked for (the first tab's
// screen asks for its own data besides).
Strings startUpChecks(const AppSession& phone)
{
    Strings checks;
    for (const auto& path : phone.requestedPaths()) {
        // Paths must match exactly, so the workbench's safe/index/index-score requests and the
        // first tab's own loads are dropped, and the order the service saw is kept.
        if (path == "safe/index/version" || path == "safe/index/score-check") {
            checks.push_back(path);
        }
    }
    return checks;
}

// Reads each tab's title as its bar item shows it, in tab order.
Strings tabTitles(ui::TabBarController& tabs)
{
    Strings titles;
    for (const auto& screen : tabs.viewControllers()) {
        titles.push_back(screen->tabBarItemShown().title());
    }
    return titles;
}

TEST(StartUp, FirstStartShowsTheGuideOnceAndAsksTheVersionFirst)
{
    // The app is not marked as launched before, so this launch is a first start and shows the
    // guide.
    AppSession phone;
    phone.launch();

    // No session is stored here, so the version check is the only start-up check that goes out.
    EXPECT_EQ(startUpChecks(phone), Strings{"safe/index/version"});
    const auto check = phone.requestsTo("safe/index/version").front();
    EXPECT_EQ(check.field("System"), "2");
    EXPECT_EQ(check.field("Channel"), "APPStore");
    EXPECT_EQ(check.field("Version"), "1.0.0");
    // The guide is the window's root at this point, not the tab bar controller.
    auto* guide = dynamic_cast<UserGuideViewController*>(phone.window().rootViewController());
    ASSERT_NE(guide, nullptr);
    // The firstLaunch flag is already stored while the guide still shows, which is why the restart
    // below skips the guide.
    EXPECT_TRUE(core::UserDefaults::standard().boolForKey("firstLaunch"));

    // ASSERT stops the test if page 3 cannot be reached, because the entry button tapped next is
    // looked for on that page.
    ASSERT_TRUE(phone.swipeToPage(*guide->guideScr(), 3));
    phone.tap("立即进入");
    // Entering replaces the window's root with the app's tab bar controller, and the first tab
    // opens on the quick quote title.
    EXPECT_EQ(phone.window().rootViewController(), phone.app().tabBarController().get());
    EXPECT_EQ(phone.topScreen()->title(), "途沃车险");

    // After the restart the stored flag takes the launch straight to the tab bar.
    phone.restart();
    EXPECT_EQ(phone.window().rootViewController()->className(), "TabBarController");
    EXPECT_EQ(phone.topScreen()->title(), "途沃车险");
}

TEST(StartUp, BuildsTheThreeTabsWithTheirTitlesAndColours)
{
    AppSession phone;
    phone.markLaunchedBefore();
    phone.launch();

    auto& tabs = *phone.app().tabBarController();
    // The first tab starts selected, and its navigation stack holds only ZQNav0ViewController.
    EXPECT_EQ(tabs.selectedIndex(), 0);
    EXPECT_EQ(tabTitles(tabs), (Strings{"途沃车险", "途沃商城", "我的"}));
    EXPECT_EQ(phone.stack(), Strings{"ZQNav0ViewController"});
    // Tabs 1 and 2 are identified by the class of their navigation controller's first child.
    EXPECT_EQ(tabs.viewControllers()[1]->childViewControllers().front()->className(), "ZQBuyServiceListVC");
    EXPECT_EQ(tabs.viewControllers()[2]->childViewControllers().front()->className(), "ZQSetingVC");
    auto& mall = tabs.viewControllers()[1]->tabBarItemShown();
    // The mall tab's title colour depends on its state: rgb(103, 103, 103) when not selected and
    // rgb(235, 91, 38) when selected.
    EXPECT_EQ(mall.titleColorShown(false), ui::Color::rgb(103, 103, 103));
    EXPECT_EQ(mall.titleColorShown(true), ui::Color::rgb(235, 91, 38));
    EXPECT_EQ(mall.image()->name(), "tuvoshangcheng.png");
    // The selected image is drawn in its own colours and is not tinted by the bar.
    EXPECT_EQ(mall.selectedImage()->renderingMode(), ui::Image::RenderingMode::AlwaysOriginal);
    EXPECT_EQ(phone.window().backgroundColor(), ui::Color::rgb(240, 241, 241));
}

TEST(StartUp, AScreenTheLaunchWiringLeftOutFailsLoudlyByName)
{
    AppSession phone;
    // Once the hook is emptied, the factory throws a logic_error whose text names the hook,
    // instead of opening a screen.
    ZQAppScreens::current().mineTabRoot = nullptr;
    try {
        (void)ZQAppScreens::current().makeMineTabRoot();
        // This line is reached only if the factory returned without throwing.
        FAIL() << "an empty hook opened something";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("mineTabRoot"));
    }
}

TEST(StartUp, RegistersWithTheVendorClientsAndAsksForPush)
{
    AppSession phone;
    phone.markLaunchedBefore();
    phone.launch();

    const auto analytics = sdk::Analytics::shared();
    const auto reported = analytics->calls().names();
    // ASSERT guards the two-element slice taken on the next line.
    ASSERT_GE(reported.size(), 2U);
    // Analytics must be started before its app version is set, so the first two recorded calls are
    // compared in that order.
    EXPECT_EQ(Strings(reported.begin(), reported.begin() + 2), (Strings{"startWithAppkey", "setAppVersion"}));
    // The start call carries the analytics key, a number and the channel.
    EXPECT_EQ(analytics->calls().last("startWithAppkey")->args,
              (std::vector<core::Value>{"7c3e91a05fd2b8e64a1c0d57", 1, "APPStore"}));
    EXPECT_EQ(analytics->calls().last("setAppVersion")->args.front(), core::Value("1.0.0"));
    // The second registration argument joins an app name, the version 1.0.0 and the channel with
    // hyphens.
    EXPECT_EQ(sdk::WeChatClient::shared()->calls().last("registerApp")->args,
              (std::vector<core::Value>{"wx4f8a2c6e0b9d1357", "Zentivo-1.0.0-APPStore"}));
    // With no settings given, the built-in values apply, and WeiboClient starts in debug mode.
    EXPECT_TRUE(sdk::WeiboClient::shared()->debugMode());
    EXPECT_EQ(sdk::WeiboClient::shared()->calls().last("registerApp")->args.front(), core::Value("3806152497"));
    EXPECT_EQ(sdk::QQClient::shared()->localAppId(), "tencent1709382654");
    // Push is set up exactly once per launch.
    EXPECT_EQ(sdk::PushClient::shared()->calls().count("setupWithOptions"), 1U);
    EXPECT_TRUE(net::Reachability::shared().isMonitoring());

    auto& application = ui::Application::shared();
    // Launch clears the icon badge to 0.
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    // The value 7 for the registered notification types is checked again on system 7.1 below.
    EXPECT_EQ(application.registeredNotificationTypes(), 7);
    EXPECT_TRUE(application.isRegisteredForRemoteNotifications());
}

TEST(StartUp, TheSharingAndAnalyticsIdsComeFromTheSettings)
{
    AppSession phone;
    phone.markLaunchedBefore();
    // Settings set before launch replace the built-in ids, and weibo_debug "0" turns WeiboClient's
    // debug mode off.
    phone.setSettings({{"wechat_app_id", "wx0000000000000001"},
                                {"weibo_app_key", "1111111111"},
                                {"weibo_debug", "0"},
                                {"qq_app_id", "2222222222"},
                                {"umeng_app_key", "0123456789abcdef01234567"}});
    phone.launch();

    EXPECT_EQ(sdk::WeChatClient::shared()->calls().last("registerApp")->args.front(), core::Value("wx0000000000000001"));
    EXPECT_FALSE(sdk::WeiboClient::shared()->debugMode());
    EXPECT_EQ(sdk::WeiboClient::shared()->calls().last("registerApp")->args.front(), core::Value("1111111111"));
    // QQClient's local id is the configured id with the tencent prefix, so qq_app_id 2222222222
    // gives tencent2222222222.
    EXPECT_EQ(sdk::QQClient::shared()->localAppId(), "tencent2222222222");
    EXPECT_EQ(sdk::Analytics::shared()->calls().last("startWithAppkey")->args.front(),
              core::Value("0123456789abcdef01234567"));
    // Return URLs open only for the configured id: the client's own return URL is accepted, while
    // one under the built-in id tencent1709382654 is refused.
    EXPECT_TRUE(phone.openURL(sdk::QQClient::shared()->returnURL(0), ""));
    EXPECT_FALSE(phone.openURL("tencent1709382654://response_from_qq?error=0", ""));
}

// One row of the location table: the test name, the system version, whether location services are
// on, the authorization status, and whether the launch is expected to ask.
struct LocationCase {
    const char* name;
    const char* system;
    bool enabled;
    sdk::AuthorizationStatus status;
    bool asks;
};

class LocationPermission : public testing::TestWithParam<LocationCase> {};

TEST_P(LocationPermission, IsAskedWhileInUseOnlyWhenMissing)
{
    AppSession phone;
    phone.markLaunchedBefore();
    phone.setSystemVersion(GetParam().system);
    auto location = sdk::LocationManager::shared();
    location->setServicesEnabled(GetParam().enabled);
    location->setAuthorizationStatus(GetParam().status);
    phone.launch();

    // When the launch asks, it asks exactly once for while-in-use permission and sets
    // desiredAccuracy to -1; otherwise desiredAccuracy stays 0.
    EXPECT_EQ(location->calls().count("requestWhenInUseAuthorization"), GetParam().asks ? 1U : 0U);
    EXPECT_EQ(location->desiredAccuracy(), GetParam().asks ? -1.0 : 0.0);
    // No row requests a location fix during start-up.
    EXPECT_EQ(location->calls().count("requestLocation"), 0U);
}

// The launch asks on 9.3 and 10.0 unless services are on and while-in-use is granted, so
// ServicesOff still asks with permission granted; BeforeEight never asks, even while the status is
// undetermined.
INSTANTIATE_TEST_SUITE_P(
    Table, LocationPermission,
    testing::Values(LocationCase{"NotAskedYet", "9.3", true, sdk::AuthorizationStatus::NotDetermined, true},
                    LocationCase{"Denied", "9.3", true, sdk::AuthorizationStatus::Denied, true},
                    LocationCase{"ServicesOff", "9.3", false, sdk::AuthorizationStatus::AuthorizedWhenInUse, true},
                    LocationCase{"RestrictedOnTen", "10.0", true, sdk::AuthorizationStatus::Restricted, true},
                    LocationCase{"Allowed", "9.3", true, sdk::AuthorizationStatus::AuthorizedWhenInUse, false},
                    LocationCase{"BeforeEight", "7.1", true, sdk::AuthorizationStatus::NotDetermined, false}),
    [](const testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.name); });

TEST(StartUp, BeforeSystemEightRegistersForPushDirectly)
{
    AppSession phone;
    phone.markLaunchedBefore();
    // On 7.1, push registration is expected to give the same types and remote registration as on
    // newer systems.
    phone.setSystemVersion("7.1");
    phone.launch();

    auto& application = ui::Application::shared();
    EXPECT_EQ(application.registeredNotificationTypes(), 7);
    EXPECT_TRUE(application.isRegisteredForRemoteNotifications());
}

struct AgentCase {
    const char* name;
    const char* stored;     // the agent flag of the earlier start
    const char* identified; // the agent check's answer
    const char* shown;      // the first tab's title once answered
    const char* kept;       // the agent flag kept
    int figureRequests;     // the workbench's figures: when it loads, and once more after an agent check
};

class AgentCheck : public testing::TestWithParam<AgentCase> {};

TEST_P(AgentCheck, ChoosesTheWorkbenchOrTheQuickQuote)
{
    AppSession phone;
    phone.markLaunchedBefore();
    // The stored session supplies the token and the agent flag from the earlier start, and the
    // agent check sends that token in its Token field.
    phone.storeSession("tok-agent-7781", GetParam().stored);
    // Only agentIdentify changes between rows; flag 1 marks the answer as successful.
    phone.answer("safe/index/score-check",
                 std::string(R"({"flag":1,"msg":"","data":{"agentIdentify":")") + GetParam().identified + "\"}}");
    phone.launch();

    // Both start-up checks go out at once; they may reach the service in either order.
    EXPECT_THAT(startUpChecks(phone), testing::UnorderedElementsAre("safe/index/version", "safe/index/score-check"));
    EXPECT_EQ(phone.requestsTo("safe/index/score-check").front().field("Token"), "tok-agent-7781");
    // The screen title and the tab item follow the answer: agentIdentify "1" shows the workbench
    // title, while "0" and "true" both show the quick quote title.
    EXPECT_EQ(phone.topScreen()->title(), GetParam().shown);
    EXPECT_EQ(phone.app().tabBarController()->viewControllers()[0]->tabBarItemShown().title(), GetParam().shown);
    // The kept flag takes the answer when it is "1" or "0"; the text "true" leaves "0" in place.
    EXPECT_EQ(ZQUserInfoAD::defaultUserInfoAD().userChecked().stringValue(), GetParam().kept);
    // The workbench's figure requests are counted only after every answer is in and the screens
    // have settled.
    phone.waitForAnswers();
    phone.settle();
    EXPECT_EQ(phone.requestsTo("safe/index/index-score").size(), static_cast<std::size_t>(GetParam().figureRequests));
}

// StaysAgent expects 2 figure requests, from the load under the stored flag plus one after the
// check; NoLongerAgent expects 1, from the load before the check turned it away; NotAnIntegerText
// never shows the workbench, so it expects 0.
INSTANTIATE_TEST_SUITE_P(Table, AgentCheck,
                         testing::Values(AgentCase{"StaysAgent", "1", "1", "工作台", "1", 2},
                                         AgentCase{"NoLongerAgent", "1", "0", "途沃车险", "0", 1},
                                         AgentCase{"BecomesAgent", "0", "1", "工作台", "1", 2},
                                         AgentCase{"NotAnIntegerText", "0", "true", "途沃车险", "0", 0}),
                         [](const testing::TestParamInfo<AgentCase>& info) { return std::string(info.param.name); });

TEST(StartUp, AFailedAgentCheckKeepsTheStoredChoice)
{
    AppSession phone;
    phone.markLaunchedBefore();
    phone.storeSession("tok-agent-7781", "1");
    // With flag 0 the check counts as failed, so the stored flag "1" still decides and the
    // workbench stays.
    phone.answer("safe/index/score-check", R"({"flag":0,"msg":"服务器忙","data":null})");
    phone.launch();

    EXPECT_EQ(phone.topScreen()->title(), "工作台");
    EXPECT_TRUE(phone.isShowing("我要报价"));
    // The server's message for the failed check shows neither as a toast nor as an alert.
    EXPECT_TRUE(phone.toastTexts().empty());
    EXPECT_EQ(phone.alert(), nullptr);
}

TEST(StartUp, TheWorkbenchAndTheQuickQuoteKeepTheirScreensWhenSwitched)
{
    AppSession phone;
    phone.markLaunchedBefore();
    phone.launch();
    auto& first = phone.firstTab();
    // The quick quote's pointer is kept so that its identity can be compared after the switch
    // back.
    const auto* quote = first.quotedPricesVC().get();

    first.showGongZuoTai();
    // Showing the workbench a second time must not add another copy; the child count of 2 at the
    // end confirms it.
    first.showGongZuoTai();
    phone.waitForAnswers();
    phone.settle();
    EXPECT_TRUE(phone.isShowing("我要报价"));
    // While the workbench shows, the quick quote is hidden rather than removed, and the same
    // object comes back on switching.
    EXPECT_TRUE(first.quotedPricesVC()->view()->isHidden());
    first.showCheXian();
    EXPECT_FALSE(phone.isShowing("我要报价"));
    EXPECT_EQ(first.quotedPricesVC().get(), quote);
    EXPECT_EQ(first.title(), "途沃车险");
    EXPECT_EQ(first.childViewControllers().size(), 2U);
}

TEST(StartUp, LocalUserInfoCheckFollowsTheSession)
{
    AppSession phone;
    phone.markLaunchedBefore();
    phone.storeSession("tok-agent-7781", "1");
    phone.answer("safe/index/score-check", R"({"flag":1,"msg":"","data":{"agentIdentify":"1"}})");
    phone.launch();
    ASSERT_EQ(phone.topScreen()->title(), "工作台");

    // With a session still stored, the notification sends a second agent check.
    core::NotificationCenter::defaultCenter().post("LocalUserInfoCheck");
    phone.waitForAnswers();
    EXPECT_EQ(phone.requestsTo("safe/index/score-check").size(), 2U);

    // Once the token is cleared, the notification sends no check and the first tab falls back to
    // the quick quote.
    ZQUserInfoAD::clearTokenAndUID();
    core::NotificationCenter::defaultCenter().post("LocalUserInfoCheck");
    phone.waitForAnswers();
    EXPECT_EQ(phone.requestsTo("safe/index/score-check").size(), 2U);
    EXPECT_EQ(phone.topScreen()->title(), "途沃车险");
    // The quick quote, made now, loads its coverages under a spinner.
    phone.advance(ui::kOverlayAnimationMs);
}

TEST(StartUp, AfterAnExpiredSessionTheNewLoginChecksTheAgentAgain)
{
    AppSession phone;
    phone.markLaunchedBefore();
    phone.storeSession("tok-expired-1290");
    // Two answers are queued for the agent check: the expired flag -200 answers the launch, and
    // agentIdentify "1" answers the check made after login.
    phone.service().answer("safe/index/score-check", json(R"({"flag":-200,"msg":"登录已过期,请重新登录","data":null})"));
    phone.service().answer("safe/index/score-check", json(R"({"flag":1,"msg":"","data":{"agentIdentify":"1"}})"));
    phone.launch();
    auto& person = phone;
    // The expired-session message appears in an alert, not in a toast.
    ASSERT_NE(person.alert(), nullptr);
    EXPECT_EQ(person.alert()->message(), "登录已过期,请重新登录");

    // Confirming the alert opens the login screen once the screens settle.
    person.tapAlertButton("确定");
    person.settle();
    ASSERT_EQ(person.topScreen()->className(), "ZQLoginVC");
    person.typeInto(person.findByName("phoneNumTF"), "13800138000");
    // Asking for the code waits for its answer; the code entered afterwards is typed as text.
    person.tap(person.findByName("checkNumBtn"));
    person.waitForAnswers();
    person.advance(2500); // the code toast goes
    person.typeInto(person.findByName("checkNumTF"), "123456");
    person.tap(person.findByName("loginBtn"));
    person.waitForAnswers();
    person.settle();

    // The login stores its new token, and the second agent check carries that token.
    EXPECT_EQ(ZQUserInfoAD::defaultUserInfoAD().userZQToken().stringValue(), "demo-token-5f2c");
    const auto checks = person.requestsTo("safe/index/score-check");
    ASSERT_EQ(checks.size(), 2U);
    EXPECT_EQ(checks[1].field("Token"), "demo-token-5f2c");
    EXPECT_EQ(person.topScreen()->title(), "工作台");
    // Nothing is left presented over the tabs, and one second later no report is pending.
    EXPECT_EQ(phone.presented(), nullptr);
    person.advance(1000);
    EXPECT_EQ(person.pendingReport(), "");
}

TEST(StartUp, TappingATabAgainPopsItsStackWithoutAnimation)
{
    AppSession phone;
    phone.markLaunchedBefore();
    phone.launch();
    // Opening the mall tab starts its loads, which must finish before the stack is changed.
    phone.tapTab(1);
    // The mall's list and pictures come in, and its spinner goes.
    phone.waitForAnswers();
    phone.settle();
    auto* mall = phone.topNavigation();
    // Two pushes without animation give a stack three screens deep.
    mall->pushViewController(std::make_shared<ZQViewController>(), false);
    mall->pushViewController(std::make_shared<ZQViewController>(), false);
    ASSERT_EQ(phone.stack().size(), 3U);

    // Tapping the selected tab again pops it to its root at once, so no delayed work is left on
    // the main run loop.
    phone.tapTab(1);
    EXPECT_EQ(phone.stack(), Strings{"ZQBuyServiceListVC"});
    EXPECT_EQ(core::RunLoop::main().pendingDelayedCount(), 0U);
}

} // namespace
} // namespace apptest
