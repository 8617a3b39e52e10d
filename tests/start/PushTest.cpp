/*
 * Tests what the launched app does with remote notifications: device-token and channel
 * registration, pushes during the first-start guide, pushes in the launch options, web-page
 * pushes, and order pushes. An order push looks the order up on the fixture service and opens the
 * screen ZQOrderRouting picks. The Pushes fixture launches with or without a stored member token
 * and puts the service's base URL into payloads. receive() delivers a push, waits for the
 * service's answers and settles the UI before the test reads the chain of presented screens by
 * class name. The order tests script the answer to safe/order/show-order for each case and check
 * the requests sent as well as the screen shown.
 */
#include "tests/support/AppSession.h"

#include "api/ZQUserInfoAD.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/ZQOrderDetailVC.h"
#include "order/ZQOrderRouting.h"
#include "platform/sdk/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "shell/AppDelegate.h"
#include "shell/UserGuideViewController.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

using Strings = std::vector<std::string>;

// start(true) stores this token, and every order lookup must send it as its Token field.
constexpr const char* kToken = "tok-member-40417";
constexpr const char* kOrderId = "SO20261214001";

// A type "2" payload with the order id as its value. The id is pasted into the JSON text as it is,
// and the ids used here hold no quote or backslash.
std::string orderPush(const std::string& id) { return R"({"aps":{"alert":"您的订单有新进展"},"type":"2","value":")" + id + "\"}"; }

class Pushes : public testing::Test {
protected:
    void start(bool loggedIn)
    {
        phone.markLaunchedBefore();
        if (loggedIn) {
            // Stored before launch, so the app finds the member when it starts.
            phone.storeSession(kToken);
        }
        phone.launch();
    }

    // The push arrives and whatever it asks of the service is answered.
    // The text with "{{baseURL}}" made the fixture service's address, where
    // the pushed pages are.
    std::string onService(std::string text)
    {
        const std::string mark = "{{baseURL}}";
        // Each search resumes at the start of the inserted address, which holds no mark. For
        // example, "{{baseURL}}activity.html" becomes the base URL followed by "activity.html".
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            text.replace(at, mark.size(), phone.service().baseURL());
        }
        return text;
    }

    void receive(const std::string& payload)
    {
        // json throws on a payload that does not parse, so a malformed case fails here.
        phone.receivePush(json(onService(payload)));
        phone.waitForAnswers();
        // Settling after the answers lets the screens the push opened finish appearing before
        // chain() or topScreen() is read.
        phone.settle();
    }

    [[nodiscard]] Strings chain()
    {
        Strings names;
        // Each presented screen's class name, from the tab bar upward.
        for (auto* screen : phone.presentedChain()) {
            names.push_back(screen->className());
        }
        return names;
    }

    AppSession phone;
};

TEST_F(Pushes, TheDeviceTokenAndChannelAreKeptAndNeverLoggedInTheClear)
{
    start(false);
    // The phone answers the app's registration with its device token.
    auto& application = ui::Application::shared();
    ASSERT_TRUE(application.isRegisteredForRemoteNotifications());
    // The token is stored as lowercase hex of the bytes: 0x0a 0xb3 0xff 0x10 becomes "0ab3ff10".
    ASSERT_TRUE(application.answerRemoteRegistration(core::Data{0x0a, 0xb3, 0xff, 0x10}));
    core::RunLoop::main().runUntilIdle();
    auto push = sdk::PushClient::shared();
    EXPECT_EQ(ZQUserInfoAD::defaultUserInfoAD().deviceToken().stringValue(), "0ab3ff10");
    // The push client is set up, then the token is registered, then a channel bind is asked for,
    // in that order.
    EXPECT_EQ(push->calls().names(), (Strings{"setupWithOptions", "registerDeviceToken", "bindChannel"}));

    // The ids from the bind answer are kept in the session, while the log only names the method.
    ASSERT_TRUE(push->answerBind("push-user-99881", "push-channel-77665"));
    core::RunLoop::main().runUntilIdle();
    auto& session = ZQUserInfoAD::defaultUserInfoAD();
    EXPECT_EQ(session.bPushUserid().stringValue(), "push-user-99881");
    EXPECT_EQ(session.bPushChannelid().stringValue(), "push-channel-77665");
    EXPECT_TRUE(phone.logContains("On method:bind"));
    EXPECT_FALSE(phone.logContains("push-user-99881"));
    EXPECT_FALSE(phone.logContains("push-channel-77665"));

    // An unbind is logged and changes nothing.
    push->answerUnbind();
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(phone.logContains("On method:unbind"));
    EXPECT_EQ(session.bPushUserid().stringValue(), "push-user-99881");
    EXPECT_EQ(session.bPushChannelid().stringValue(), "push-channel-77665");

    // A failed registration is only logged, with the platform's error text.
    ASSERT_TRUE(application.failRemoteRegistration("no network"));
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(phone.logContains("Failed to get token, error: no network"));
}

TEST_F(Pushes, APushThatComesDuringTheGuideOpensOnceTheTabsShow)
{
    // markLaunchedBefore is not called, so the guide is shown first.
    phone.launch(); // the first start: the guide holds the window
    auto* guide = dynamic_cast<UserGuideViewController*>(phone.window().rootViewController());
    ASSERT_NE(guide, nullptr);
    receive(R"({"type":"3","value":"{{baseURL}}activity.html"})");
    receive(R"({"type":"3","value":"{{baseURL}}agreement.html"})");
    // While the guide holds the window, neither push replaces its root.
    EXPECT_EQ(phone.window().rootViewController(), guide);

    // The guide's scroll view is swiped to page index 3, where the enter button is tapped.
    ASSERT_TRUE(phone.swipeToPage(*guide->guideScr(), 3));
    phone.tap("立即进入");
    phone.settle();
    phone.waitForAnswers();
    EXPECT_EQ(chain(), (Strings{"TabBarController", "NavigationController"}));
    auto* page = dynamic_cast<ZQWebViewCtrl*>(phone.topScreen());
    ASSERT_NE(page, nullptr);
    // Only one NavigationController is in the chain, and it holds the first push's page, not the
    // second's.
    EXPECT_EQ(page->url(), onService("{{baseURL}}activity.html")) << "the first one, as if the tabs had shown";
}

struct LaunchCase {
    const char* name;
    bool firstStart;
    const char* payload;
    const char* screen; // the class of the screen it opens
};

class LaunchPushes : public Pushes, public testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchPushes, ALaunchFromANotificationOpensWhatThePushAsks)
{
    // Only the repeat-start cases skip the guide. The first-start cases must pass through it below
    // before the pushed screen appears.
    if (!GetParam().firstStart) {
        phone.markLaunchedBefore();
    }
    phone.storeSession(kToken);
    auto options = core::makeDictionary();
    // The payload is passed under the remote-notification launch option, not delivered through
    // receivePush.
    options->set(ui::Application::kLaunchOptionsRemoteNotificationKey, json(onService(GetParam().payload)));
    phone.launch(core::Value(options));
    phone.waitForAnswers();
    phone.settle();
    if (GetParam().firstStart) {
        auto* guide = dynamic_cast<UserGuideViewController*>(phone.window().rootViewController());
        ASSERT_NE(guide, nullptr);
        ASSERT_TRUE(phone.swipeToPage(*guide->guideScr(), 3));
        phone.tap("立即进入");
        phone.settle();
        phone.waitForAnswers();
        phone.settle(); // the opened screen's own request, if it sends one
    }

    EXPECT_EQ(chain(), (Strings{"TabBarController", "NavigationController"}));
    ASSERT_NE(phone.topScreen(), nullptr);
    EXPECT_EQ(phone.topScreen()->className(), GetParam().screen);
    // The push client records exactly one notification for the launch payload.
    EXPECT_EQ(sdk::PushClient::shared()->notifications().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LaunchPushes,
    testing::Values(LaunchCase{"WebPage", false, R"({"type":"3","value":"{{baseURL}}activity.html"})", "ZQWebViewCtrl"},
                    LaunchCase{"WebPageAfterTheGuide", true, R"({"type":"3","value":"{{baseURL}}activity.html"})",
                               "ZQWebViewCtrl"},
                    LaunchCase{"Order", false, R"({"type":"2","value":"SO-LAUNCH"})", "ZQOrderDetailVC"},
                    LaunchCase{"OrderAfterTheGuide", true, R"({"type":"2","value":"SO-LAUNCH"})", "ZQOrderDetailVC"}),
    [](const testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// The parameter is whether a member is logged in. A web-page push opens the same way in both
// cases.
class WebPagePushes : public Pushes, public testing::WithParamInterface<bool> {};

TEST_P(WebPagePushes, PresentAShareablePageAtOnceWithoutAnAlert)
{
    start(GetParam());
    receive(R"({"aps":{"alert":"新活动上线"},"type":"3","value":"{{baseURL}}activity.html"})");

    EXPECT_EQ(chain(), (Strings{"TabBarController", "NavigationController"}));
    auto* page = dynamic_cast<ZQWebViewCtrl*>(phone.topScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->url(), onService("{{baseURL}}activity.html"));
    // The pushed page opens with sharing shown and its share and statistics flags set.
    EXPECT_FALSE(page->shareHide());
    EXPECT_TRUE(page->shareBool());
    EXPECT_TRUE(page->shareBaidu());
    EXPECT_EQ(phone.alert(), nullptr);
    EXPECT_EQ(sdk::PushClient::shared()->notifications().size(), 1U);

    // Going back dismisses the pushed navigation controller, which leaves only the tabs.
    phone.tapBack();
    phone.settle();
    EXPECT_EQ(chain(), Strings{"TabBarController"});
}

INSTANTIATE_TEST_SUITE_P(LoggedInOrNot, WebPagePushes, testing::Bool());

TEST_F(Pushes, AnOrderPushWithoutAMemberDoesNothing)
{
    start(false);
    receive(orderPush(kOrderId));

    // Without a member token, no lookup is sent at all.
    EXPECT_TRUE(phone.requestsTo("safe/order/show-order").empty());
    EXPECT_EQ(chain(), Strings{"TabBarController"});
    EXPECT_EQ(sdk::PushClient::shared()->notifications().size(), 1U);
}

struct OrderCase {
    const char* name;
    const char* data;   // the lookup answer's data, or "" for an invalid answer
    const char* screen; // the presented screen's class, or "" for none
    const char* type;   // ZQOrderDetailVC's type
};

class OrderPushes : public Pushes, public testing::WithParamInterface<OrderCase> {};

TEST_P(OrderPushes, OpenTheScreenTheOrderRoutingChooses)
{
    start(true);
    const std::string data = GetParam().data;
    // flag 0 with null data is the invalid answer. Otherwise the case's data is wrapped in a flag
    // 1 answer.
    phone.answer("safe/order/show-order", data.empty() ? R"({"flag":0,"msg":"订单不存在","data":null})"
                                                        : R"({"flag":1,"msg":"","data":)" + data + "}");
    receive(orderPush(kOrderId));

    // The push's lookup, and the screen's own when it looks the order up.
    const auto lookups = phone.requestsTo("safe/order/show-order");
    const std::string opened = GetParam().screen;
    // These four screens send their own lookup once opened, so the case expects two requests
    // instead of one.
    const bool looksUp = opened == "ZQOrderDetailVC" || opened == "ZQOrderFinishDetailVC" || opened == "ZQShangeChengNoVC" ||
                         opened == "ZQshangchengOrderVC";
    ASSERT_EQ(lookups.size(), looksUp ? 2U : 1U);
    for (const auto& lookup : lookups) {
        EXPECT_EQ(lookup.field("Token"), kToken);
        EXPECT_EQ(lookup.field("SafeOrderID"), kOrderId);
    }
    EXPECT_TRUE(phone.toastTexts().empty());
    EXPECT_EQ(phone.alert(), nullptr);
    // An empty screen name means nothing may be presented, and no toast or alert appears either.
    if (std::string(GetParam().screen).empty()) {
        EXPECT_EQ(chain(), Strings{"TabBarController"});
        return;
    }
    EXPECT_EQ(chain(), (Strings{"TabBarController", "NavigationController"}));
    // Every opened order screen is expected to share the ZQOrderLookupVC base, which gives the
    // order id and flag checks below.
    auto* screen = dynamic_cast<ZQOrderLookupVC*>(phone.topScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->className(), GetParam().screen);
    EXPECT_EQ(phone.topNavigation()->navigationBar().titleText(), "订单详情");
    EXPECT_EQ(screen->safeOrderID(), kOrderId);
    EXPECT_TRUE(screen->shareBaidu());
    // Only the detail screen has a type, and it is checked against the case's type.
    if (auto* detail = dynamic_cast<ZQOrderDetailVC*>(screen)) {
        EXPECT_EQ(detail->type(), GetParam().type);
    }

    phone.tapBack();
    phone.settle();
    EXPECT_EQ(chain(), Strings{"TabBarController"});
}

// Reading the rows: insurance (Type "1") with Status 1, 2, 3 or 5 opens the detail screen with the
// status as its type, and Status 4 opens the finished detail. Mall orders (Type "2") open
// ZQShangeChengNoVC for Status 3 or 5 and ZQshangchengOrderVC for Status 4. Status 6 and an
// invalid answer open nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, OrderPushes,
    testing::Values(OrderCase{"AwaitingReview", R"({"Status":"1","Type":"1"})", "ZQOrderDetailVC", "1"},
                    OrderCase{"ReviewFailed", R"({"Status":"2","Type":"1"})", "ZQOrderDetailVC", "2"},
                    OrderCase{"UnpaidInsurance", R"({"Status":"3","Type":"1","OakProduct":[]})", "ZQOrderDetailVC", "3"},
                    OrderCase{"UnpaidMallOrder", R"({"Status":"3","Type":"2","OakProduct":{"ProductID":"12"}})",
                              "ZQShangeChengNoVC", ""},
                    OrderCase{"PaidInsurance", R"({"Status":"4","Type":"1"})", "ZQOrderFinishDetailVC", ""},
                    OrderCase{"PaidMallOrder", R"({"Status":"4","Type":"2"})", "ZQshangchengOrderVC", ""},
                    OrderCase{"CancelledInsurance", R"({"Status":"5","Type":"1"})", "ZQOrderDetailVC", "5"},
                    OrderCase{"CancelledMallOrder", R"({"Status":"5","Type":"2"})", "ZQShangeChengNoVC", ""},
                    OrderCase{"UnknownState", R"({"Status":"6","Type":"1"})", "", ""},
                    OrderCase{"InvalidAnswer", "", "", ""}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(Pushes, AFailedOrderLookupShowsNothing)
{
    start(true);
    // A 502 with a plain-text body must leave the tabs alone and show no toast.
    phone.service().answerRaw("safe/order/show-order", fixture::Response{502, "text/plain", "bad gateway"});
    receive(orderPush(kOrderId));
    EXPECT_EQ(chain(), Strings{"TabBarController"});
    EXPECT_TRUE(phone.toastTexts().empty());
}

TEST_F(Pushes, EachOrderPushOpensItsOwnOrder)
{
    start(true);
    auto answer = [](const char* status, int delayMs) {
        // Each answer carries its own delay, so the two lookups answer in a known order: the first
        // after 200 ms, the second after 1500 ms.
        return fixture::Response{200, "application/json; charset=utf-8",
                                 std::string(R"({"flag":1,"msg":"","data":{"Status":")") + status +
                                     R"(","Type":"1","OakProduct":[]}})",
                                 delayMs};
    };
    // The first lookup gets the Status "1" answer and the second the Status "2" answer, as the
    // first screen's type "1" below confirms.
    phone.service().answerRaw("safe/order/show-order", answer("1", 200));
    phone.service().answerRaw("safe/order/show-order", answer("2", 1500));

    const auto before = phone.service().requestCount();
    phone.receivePush(json(orderPush("SO-FIRST")));
    // The first lookup has its answer on the way.
    ASSERT_TRUE(phone.service().waitForRequests(before + 1, uitest::kCompletionMs));
    phone.receivePush(json(orderPush("SO-SECOND")));
    // Runs the loop until the first answer has made a screen appear.
    ASSERT_TRUE(phone.runUntil([this] { return phone.presented() != nullptr; }));
    phone.settle();

    auto* first = dynamic_cast<ZQOrderDetailVC*>(phone.topScreen());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->safeOrderID(), "SO-FIRST");
    EXPECT_EQ(first->type(), "1");

    phone.waitForAnswers();
    phone.settle();
    // The second, slower answer leaves the first screen on top, even though the app's lookup now
    // carries the second id.
    EXPECT_EQ(phone.topScreen(), first);
    EXPECT_EQ(phone.app().orderShowHttp()->parameter()->SafeOrderID().text(), "SO-SECOND");
}

TEST(OrderRouting, TheOrderListTellsAnUnpaidMallOrderByItsType)
{
    struct Row {
        const char* data;
        ZQOrderRouting::Route route;
    };
    // These rows use order-list data rather than a push: a mall order with Status "3" and an empty
    // OakProduct still routes to MallOrderUnpaid, and Status "0" routes to None.
    const Row rows[] = {
        {R"({"Status":"3","Type":"2","OakProduct":[]})", {ZQOrderRouting::Screen::MallOrderUnpaid, ""}},
        {R"({"Status":"3","Type":"1"})", {ZQOrderRouting::Screen::OrderDetail, "3"}},
        {R"({"Status":"4","Type":"2"})", {ZQOrderRouting::Screen::MallOrderPaid, ""}},
        {R"({"Status":"0","Type":"2"})", {ZQOrderRouting::Screen::None, ""}},
    };
    for (const auto& row : rows) {
        auto listRow = OrderListData::create();
        listRow->setModelFromValue(json(row.data));
        // The data is streamed into the failure message, so the failing row is named.
        EXPECT_EQ(ZQOrderRouting::route(*listRow), row.route) << row.data;
    }
}

} // namespace
} // namespace apptest
