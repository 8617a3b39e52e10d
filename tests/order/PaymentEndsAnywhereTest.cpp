// A payment that ends while the person stands anywhere: Alipay, the
// UnionPay plug-in or the bank's page paying the membership order
// TW201612120003 from 我的订单's 待付款 tab, the success coming while the
// person is on the payment, on the order's detail, on the order list or
// on another tab. Once an order screen shows again, the order reads paid:
// no " 待付款 " and no way to pay it a second time. And one payment at a
// time: the pay button starts nothing while a payment client waits.

#include "mall/ZQWebViewCtrl.h"
#include "order/ZQOrderListVC.h"
#include "order/ZQPayActivityVC.h"
#include "order/ZQPayDoneVC.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "tests/service/FixtureService.h"
#include "tests/support/AppSession.h"
#include "tests/support/ThrowawayKey.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kLeftOrderNumber = "TW201612120003";
constexpr const char* kLeftPayID = "UP201612120003";
constexpr const char* kLeftJoinOffer = "加入佩柯洛会员,免费获得车险";
constexpr const char* kAwaitingBadge = " 待付款 ";

// Alipay returns to the app by its call-back URL, or answers in place
// (its own page in the app, where its app is not installed).
enum class PayChannel { Alipay, AlipayInPlace, UnionPay, BankPage };
enum class StandingPlace { Payment, OrderDetail, OrderList, AnotherTab };

struct AnywhereCase {
    PayChannel channel;
    StandingPlace place;
};

std::string anywhereCaseName(const testing::TestParamInfo<AnywhereCase>& info)
{
    const char* channels[] = {"Alipay", "AlipayInPlace", "UnionPay", "BankPage"};
    const char* places[] = {"OnThePayment", "OnTheOrderDetail", "OnTheOrderList", "OnAnotherTab"};
    return std::string(channels[static_cast<int>(info.param.channel)]) + places[static_cast<int>(info.param.place)];
}

// The channel's row among the pay methods: 支付宝, 银联支付, 招商银行.
int payRow(PayChannel channel)
{
    switch (channel) {
    case PayChannel::Alipay:
    case PayChannel::AlipayInPlace: return 0;
    case PayChannel::UnionPay: return 1;
    case PayChannel::BankPage: return 2;
    }
    return 0;
}

class PaymentEndsAnywhereTest : public testing::TestWithParam<AnywhereCase> {
protected:
    void SetUp() override
    {
        app.setSettings({{"alipay_key_file", key.path()}, {"alipay_partner", "2088000000000001"}});
        app.startLoggedIn();
    }

    // 我的订单, as the "我的" tab opens it, on its 待付款 tab.
    void openTheAwaitingOrders()
    {
        auto opened = std::make_shared<ZQOrderListVC>();
        opened->hidesBottomBarWhenPushed = true;
        app.open(opened);
        app.waitForAnswers();
        app.tap(*opened->obligationBtn());
        app.waitForAnswers();
        app.settle();
        list = opened;
    }

    // 我的订单 → 待付款 → the order → the membership offer, the method
    // chosen, 立即支付: the channel now waits (the bank's page shows).
    void payFromTheList(PayChannel channel)
    {
        app.tapTab(2);
        openTheAwaitingOrders();
        app.tap(kLeftOrderNumber);
        app.waitForAnswers();
        app.settle();
        app.tap(kLeftJoinOffer);
        app.waitForAnswers();
        app.settle();
        ASSERT_NE(dynamic_cast<ZQPayActivityVC*>(app.topScreen()), nullptr) << app.describe();
        app.tapRow({ZQPayActivityVC::kPaySection, payRow(channel)});
        app.tap("立即支付");
        app.waitForAnswers();
        app.settle();
        bankPage = std::dynamic_pointer_cast<ZQWebViewCtrl>(app.topScreen()->shared_from_this());
    }

    // Back until the screen of that class is on top.
    void backTo(const std::string& className)
    {
        while (app.topScreen()->className() != className && app.tapBack()) {
            app.settle();
        }
        ASSERT_EQ(app.topScreen()->className(), className) << app.describe();
    }

    // Where the person goes while the channel waits: back to the order or
    // the list, or back to the "我的" tab and on to the first tab. Under
    // the UnionPay plug-in only the app itself moves (a push, a test): a
    // finger cannot.
    void goTo(StandingPlace place)
    {
        switch (place) {
        case StandingPlace::Payment: return;
        case StandingPlace::OrderDetail: backTo("ZQOrderDetailVC"); return;
        case StandingPlace::OrderList: backTo("ZQOrderListVC"); return;
        case StandingPlace::AnotherTab:
            backTo("ZQSetingVC");
            app.tapTab(0);
            app.settle();
            return;
        }
    }

    // The channel tells the service of the payment, as it tells the
    // merchant's server, before the app hears of it.
    void tellService(const httplib::Params& notice)
    {
        httplib::Client service("127.0.0.1", app.service().port());
        const auto answer = service.Post(std::string("/") + fixture::FixtureService::kNoticePath, notice);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->body, "success");
    }

    // The bank takes the payment on its side (its page of a payment done).
    void bankTakesThePayment()
    {
        httplib::Client service("127.0.0.1", app.service().port());
        const auto answer = service.Get("/" + fixture::FixtureService::bankPaidAddress(kLeftPayID));
        ASSERT_TRUE(answer);
    }

    // The channel's success reaches the app: Alipay returns to it by its
    // call-back URL, the plug-in answers, the bank's page goes on to its
    // page of a payment done and says so, when it is still there.
    void succeed(PayChannel channel)
    {
        switch (channel) {
        case PayChannel::Alipay:
            tellService({{"out_trade_no", kLeftPayID}, {"trade_status", "TRADE_SUCCESS"}});
            EXPECT_TRUE(app.openURL(sdk::AlipayClient::shared()->returnURL("9000"), "com.alipay.iphoneclient"));
            break;
        case PayChannel::AlipayInPlace:
            tellService({{"out_trade_no", kLeftPayID}, {"trade_status", "TRADE_SUCCESS"}});
            EXPECT_TRUE(sdk::AlipayClient::shared()->answer("9000"));
            break;
        case PayChannel::UnionPay:
            tellService({{"tn", sdk::UnionPayClient::shared()->pendingTransactionNumber()}, {"respCode", "00"}});
            EXPECT_TRUE(sdk::UnionPayClient::shared()->answer("success"));
            break;
        case PayChannel::BankPage:
            if (auto page = bankPage.lock()) {
                page->loadAddress(app.service().baseURL() + fixture::FixtureService::bankPaidAddress(kLeftPayID));
                // The page says so once its page of a payment done has loaded.
                EXPECT_TRUE(app.runUntil([this] { return dynamic_cast<ZQPayDoneVC*>(app.topScreen()) != nullptr; }))
                    << app.describe();
            }
            break;
        }
        app.waitForAnswers();
        app.settle();
        app.waitForAnswers();
    }

    // The order screens, from where the person stands back to the list
    // (opened anew from the "我的" tab when it was left): each shows the
    // order paid, without a way to pay it; the list's 待付款 tab shows it
    // no longer, and the whole list opens it as paid.
    void expectPaidOnTheWayBack(StandingPlace place)
    {
        if (place == StandingPlace::AnotherTab) {
            app.tapTab(2);
            app.settle();
        }
        app.waitForAnswers();
        app.advance(2500);
        while (list.lock() && app.topScreen() != list.lock().get()) {
            expectPaidIfAnOrder();
            ASSERT_TRUE(app.tapBack()) << app.describe();
            app.settle();
            app.waitForAnswers();
            app.settle();
        }
        if (!list.lock()) {
            openTheAwaitingOrders();
        }
        {
            SCOPED_TRACE("the list's 待付款 tab");
            EXPECT_TRUE(list.lock()->obligationBtn()->isSelected());
            EXPECT_FALSE(app.isShowing(kLeftOrderNumber)) << app.describe();
            EXPECT_TRUE(app.isShowing("SC201612110004")) << app.describe();
        }
        app.tap(*list.lock()->totalBtn());
        app.waitForAnswers();
        app.settle();
        app.tap(kLeftOrderNumber);
        app.waitForAnswers();
        app.settle();
        EXPECT_EQ(app.topScreen()->className(), "ZQOrderFinishDetailVC") << app.describe();
        expectPaidIfAnOrder();
    }

    void expectPaidIfAnOrder()
    {
        const std::string shown = app.topScreen()->className();
        if (shown != "ZQOrderDetailVC" && shown != "ZQOrderFinishDetailVC") {
            return;
        }
        SCOPED_TRACE(shown);
        expectNoWayToPay();
        EXPECT_TRUE(app.isShowing(" 已付款 ")) << app.describe();
    }

    void expectNoWayToPay()
    {
        EXPECT_FALSE(app.isShowing(kAwaitingBadge)) << app.describe();
        EXPECT_FALSE(app.isShowing(kLeftJoinOffer)) << app.describe();
        EXPECT_FALSE(app.isShowing("去付款")) << app.describe();
    }

    apptest::ThrowawayKey key;
    apptest::AppSession app;
    // Held as the app holds them: by their navigation while it shows them.
    std::weak_ptr<ZQOrderListVC> list;
    std::weak_ptr<ZQWebViewCtrl> bankPage;
};

TEST_P(PaymentEndsAnywhereTest, OnceAnOrderScreenShowsThePaidOrderOffersNoPayment)
{
    const AnywhereCase c = GetParam();
    payFromTheList(c.channel);
    if (c.channel == PayChannel::BankPage && c.place != StandingPlace::Payment) {
        // The bank has taken the payment; the person leaves its page
        // before it says so.
        bankTakesThePayment();
    }
    goTo(c.place);
    succeed(c.channel);
    // Where the person stands, at once: the order paid, or gone from 待付款.
    if (c.place == StandingPlace::OrderDetail) {
        expectPaidIfAnOrder();
    }
    if (c.place == StandingPlace::OrderList) {
        EXPECT_FALSE(app.isShowing(kLeftOrderNumber)) << app.describe();
    }
    expectPaidOnTheWayBack(c.place);
}

INSTANTIATE_TEST_SUITE_P(ChannelsAndPlaces, PaymentEndsAnywhereTest,
                         testing::Values(AnywhereCase{PayChannel::Alipay, StandingPlace::Payment},
                                         AnywhereCase{PayChannel::Alipay, StandingPlace::OrderDetail},
                                         AnywhereCase{PayChannel::Alipay, StandingPlace::OrderList},
                                         AnywhereCase{PayChannel::Alipay, StandingPlace::AnotherTab},
                                         AnywhereCase{PayChannel::AlipayInPlace, StandingPlace::Payment},
                                         AnywhereCase{PayChannel::AlipayInPlace, StandingPlace::OrderDetail},
                                         AnywhereCase{PayChannel::AlipayInPlace, StandingPlace::OrderList},
                                         AnywhereCase{PayChannel::AlipayInPlace, StandingPlace::AnotherTab},
                                         AnywhereCase{PayChannel::UnionPay, StandingPlace::Payment},
                                         AnywhereCase{PayChannel::UnionPay, StandingPlace::OrderDetail},
                                         AnywhereCase{PayChannel::UnionPay, StandingPlace::OrderList},
                                         AnywhereCase{PayChannel::UnionPay, StandingPlace::AnotherTab},
                                         AnywhereCase{PayChannel::BankPage, StandingPlace::Payment},
                                         AnywhereCase{PayChannel::BankPage, StandingPlace::OrderDetail},
                                         AnywhereCase{PayChannel::BankPage, StandingPlace::OrderList},
                                         AnywhereCase{PayChannel::BankPage, StandingPlace::AnotherTab}),
                         anywhereCaseName);

// While a payment client waits, a second 立即支付 asks for no pay record
// and hands the client nothing; once it has answered, one may pay again.
TEST_F(PaymentEndsAnywhereTest, ASecondPayWhileAClientWaitsStartsNothing)
{
    payFromTheList(PayChannel::Alipay);
    const std::string firstOrder = sdk::AlipayClient::shared()->pendingOrderString();
    ASSERT_EQ(app.requestsTo("safe/order/go").size(), 1U);
    EXPECT_TRUE(ZQOrderPayment::aClientWaits());
    // Back on the order and its offer again, as a person would from Alipay.
    goTo(StandingPlace::OrderDetail);
    app.tap(kLeftJoinOffer);
    app.waitForAnswers();
    app.settle();
    app.tapRow({ZQPayActivityVC::kPaySection, payRow(PayChannel::UnionPay)});
    app.tap("立即支付");
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.requestsTo("safe/order/go").size(), 1U);
    EXPECT_FALSE(sdk::UnionPayClient::shared()->hasPendingPayment());
    EXPECT_EQ(sdk::AlipayClient::shared()->pendingOrderString(), firstOrder);
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{ZQOrderPayment::kPaymentWaiting});
    app.advance(2500);

    ASSERT_TRUE(sdk::AlipayClient::shared()->answer("6001"));
    app.settle();
    app.waitForAnswers();
    EXPECT_FALSE(ZQOrderPayment::aClientWaits());
    app.tap("立即支付");
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.requestsTo("safe/order/go").size(), 2U);
    EXPECT_TRUE(sdk::UnionPayClient::shared()->answer("cancel"));
    app.settle();
    app.waitForAnswers();
    app.advance(2500);
}

} // namespace
