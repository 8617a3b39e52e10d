/*
 * Tests the application singleton. It covers launching a delegate registered by class name, the
 * push-registration handshake, notification payloads handed over after launch, per-phone screen
 * sizes, outgoing URLs and the pasteboard. StartingDelegate starts the way the app does and
 * records every callback it receives. Registration answers and launch payloads reach it only on a
 * later turn of the main run loop, so tests run the loop until idle before checking them.
 * delegate() reaches it through the shared Application and needs an "AppDelegate" launch first.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

// Starts like the app: a window of the screen's size, a tab bar, push
// registration, then the window made key.
class StartingDelegate : public ui::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(ui::Application& app, const core::Value& options) override
    {
        launchOptions = options;
        window = std::make_shared<ui::Window>(ui::Screen::main().bounds());
        window->setRootViewController(std::make_shared<ui::TabBarController>());
        app.setApplicationIconBadgeNumber(0);
        // The launch test expects this 7 back in settingsTypes. The settings callback then asks
        // for remote notifications, which is what makes isRegisteredForRemoteNotifications true.
        app.registerUserNotificationSettings(7);
        // The launch test checks that the driver's window is this one.
        window->makeKeyAndVisible();
        return true;
    }
    void didRegisterUserNotificationSettings(ui::Application& app, int types) override
    {
        settingsTypes = types;
        app.registerForRemoteNotifications();
    }

    void didRegisterForRemoteNotificationsWithDeviceToken(ui::Application&, const core::Data& token) override
    {
        deviceToken = token;
    }
    void didFailToRegisterForRemoteNotifications(ui::Application&, const std::string& error) override
    {
        registrationError = error;
    }
    void didReceiveRemoteNotification(ui::Application&, const core::Value& payload) override
    {
        notifications.push_back(payload);
    }

    std::shared_ptr<ui::Window> window;
    core::Value launchOptions;
    int settingsTypes = 0;
    core::Data deviceToken;
    std::string registrationError;
    std::vector<core::Value> notifications;
};

void registerStartingDelegate()
{
    // launch("AppDelegate") builds its delegate from this factory. An unregistered name launches
    // nothing and is logged, as AnUnknownDelegateClassLaunchesNothing checks.
    ui::Application::registerDelegateClass("AppDelegate", [] { return std::make_shared<StartingDelegate>(); });
}

class ApplicationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerStartingDelegate(); }

    [[nodiscard]] static StartingDelegate& delegate()
    {
        // The reference dynamic_cast throws std::bad_cast if the launched delegate is of another
        // type.
        return dynamic_cast<StartingDelegate&>(*ui::Application::shared().delegate());
    }

    Driver app;
};

TEST_F(ApplicationTest, TheDelegateIsMadeByNameAndLaunchedWithTheOptions)
{
    auto options = core::Value::newDictionary();
    options.dictionary()->set("UIApplicationLaunchOptionsRemoteNotificationKey", "order");
    ASSERT_TRUE(app.launch("AppDelegate", options));

    EXPECT_EQ(delegate().launchOptions.dictionary()->get("UIApplicationLaunchOptionsRemoteNotificationKey").text(),
              "order");
    EXPECT_EQ(&app.window(), delegate().window.get());
    EXPECT_EQ(delegate().settingsTypes, 7) << "answered on the next turn of the loop";
    EXPECT_TRUE(ui::Application::shared().isRegisteredForRemoteNotifications());
    EXPECT_EQ(ui::Application::shared().applicationState(), ui::ApplicationState::Active);
}

TEST_F(ApplicationTest, ALaunchFromANotificationHandsItsPayloadOverAfterTheLaunch)
{
    auto options = core::Value::newDictionary();
    const auto payload = core::Value(core::makeDictionary({{"type", core::Value("3")}}));
    options.dictionary()->set(ui::Application::kLaunchOptionsRemoteNotificationKey, payload);
    ASSERT_TRUE(ui::Application::shared().launch("AppDelegate", options));
    // The payload is queued rather than delivered while launch() runs. isSameObject below checks
    // that the very object from the options arrives, not an equal one.
    EXPECT_TRUE(delegate().notifications.empty()) << "not inside the launch";

    core::RunLoop::main().runUntilIdle();
    ASSERT_EQ(delegate().notifications.size(), 1u);
    EXPECT_TRUE(delegate().notifications[0].isSameObject(payload));
}

TEST_F(ApplicationTest, ThePhoneAnswersThePushRegistrationOnlyOnceTheAppHasAsked)
{
    auto& application = ui::Application::shared();
    // Before any app has asked for remote notifications, an answer is refused and nothing is
    // delivered.
    EXPECT_FALSE(application.answerRemoteRegistration(core::Data{1, 2})) << "no app has registered yet";
    ASSERT_TRUE(app.launch("AppDelegate"));
    ASSERT_TRUE(application.isRegisteredForRemoteNotifications());

    ASSERT_TRUE(application.answerRemoteRegistration(core::Data{0xbe, 0xef}));
    // Once registered, both the token and the failure are accepted. Both wait for the next loop
    // turn, so the token is still empty just after.
    ASSERT_TRUE(application.failRemoteRegistration("no network"));
    EXPECT_TRUE(delegate().deviceToken.empty()) << "answered on the next turn of the loop";
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(delegate().deviceToken, (core::Data{0xbe, 0xef}));
    EXPECT_EQ(delegate().registrationError, "no network");
}

TEST_F(ApplicationTest, AnUnknownDelegateClassLaunchesNothing)
{
    EXPECT_FALSE(app.launch("NoSuchDelegate"));
    EXPECT_TRUE(app.logContains("NoSuchDelegate"));
}

TEST(ApplicationScreens, TheWindowTakesTheScreenSizeOfThePhone)
{
    // As a plain TEST, outside the fixture, it registers the delegate itself rather than relying
    // on SetUpTestSuite.
    registerStartingDelegate();
    // Each size gets a fresh Driver. The application frame is the screen minus a 20-point strip at
    // the top, so 375x667 gives {0, 20, 375, 647}.
    const ui::Size phones[] = {{320, 568}, {375, 667}, {414, 736}};
    for (const auto size : phones) {
        SCOPED_TRACE(ui::toString(size));
        Driver phone;
        phone.setScreenSize(size);
        ASSERT_TRUE(phone.launch("AppDelegate"));
        EXPECT_EQ(phone.window().bounds().size, size);
        EXPECT_EQ(ui::Screen::main().applicationFrame(), (ui::Rect{0, 20, size.width, size.height - 20}));
    }
}

TEST_F(ApplicationTest, OutgoingURLsAreRecordedAndAnsweredAsSet)
{
    auto& application = ui::Application::shared();
    EXPECT_TRUE(application.canOpenURL("tel:400-000-0000"));
    // "tel:" opens without any setup, while "weixin" opens only after setCanOpenScheme enables it.
    EXPECT_FALSE(application.canOpenURL("weixin://"));
    application.setCanOpenScheme("weixin", true);
    EXPECT_TRUE(application.canOpenURL("weixin://"));

    // openURL returns whatever answer was set, but records the URL either way. The refused store
    // link still appears in openedURLs.
    application.setOpenURLAnswer(false);
    EXPECT_FALSE(application.openURL("itms-apps://itunes.apple.com/cn/app/id000000000?ls=1&mt=8"));
    EXPECT_EQ(application.openedURLs(),
              std::vector<std::string>{"itms-apps://itunes.apple.com/cn/app/id000000000?ls=1&mt=8"});
    application.setOpenURLAnswer(true);
    EXPECT_TRUE(application.openURL("tel:400-000-0000"));
    EXPECT_EQ(application.openedURLs().back(), "tel:400-000-0000");
}

TEST_F(ApplicationTest, PasteboardKeepsTheLastString)
{
    auto& pasteboard = ui::Pasteboard::general();
    // general() is shared by every test, so it is cleared first. With nothing set, string() reads
    // as false.
    pasteboard.clear();
    EXPECT_FALSE(pasteboard.string());
    pasteboard.setString("ZQ2016");
    pasteboard.setString("ZQ2017");
    EXPECT_EQ(pasteboard.string(), "ZQ2017");
}

} // namespace
} // namespace uitest
