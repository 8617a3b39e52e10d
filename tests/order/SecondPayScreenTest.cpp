// One order, one payment, however many pay screens stand for it: a pay
// screen reached a second time after its order was paid (the membership's
// and the insurance order's 确认订单, the mall order's 支付) asks the
// service for the order's state before any pay record and says the order
// is paid. And one payment at a time, from the tap that asks the service:
// while a pay record is in flight, or a bank page that a payment opened is
// in the window, even covered, no other payment starts.

#include "api/ZQAFHttpClient.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/ZQOrderConfirmVC.h"
#include "order/ZQOrderListVC.h"
#include "order/ZQOrderPayment.h"
#include "order/ZQOrderSureVC.h"
#include "order/ZQPayActivityVC.h"
#include "order/ZQPayDoneVC.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/ui/NavigationController.h"
#include "tests/service/FixtureService.h"
#include "tests/support/AppSession.h"
#include "tests/support/ThrowawayKey.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kShowOrderPath = "safe/order/show-order";
constexpr const char* kGoPath = "safe/order/go";
constexpr const char* kOrderListPath = "safe/order/list";

enum class Channel { Alipay = 0, UnionPay = 1, Bank = 2 };

// A pay screen of one order, as a person reaches it from 我的订单.
struct PayScreen {
    const char* name;
    // The order's row in the list, awaiting payment.
    const char* row;
    const char* number;
    const char* payID;
    // What the order's screen offers to pay with, and the pay screen's class.
    const char* entry;
    const char* screenClass;
    // The pay screen's pay button.
    const char* payTitle;
};

const PayScreen kMembership{
    "Membership",
    R"({"SafeOrderID":"201612120003","Type":"1","Status":"3","BusinessID":"TW201612120003","Price":"3890.00",)"
    R"("Instime":"2016-12-12 09:40","Title":"澄湖车险 商业险+交强险","CarPlate":"浙A88888","CarOwnerName":"王五",)"
    R"("RebatePercent":"8","IsActivity":"0","Crossed":"0","TagText":[]})",
    "TW201612120003",
    "UP201612120003",
    "加入佩柯洛会员,免费获得车险",
    "ZQPayActivityVC",
    "立即支付"};
const PayScreen kInsurance{
    "InsuranceOrder",
    R"({"SafeOrderID":"201612140003","Type":"1","Status":"3","BusinessID":"TW201612140003","Price":"3560.00",)"
    R"("Instime":"2016-12-14 11:00","Title":"松禾车险 商业险+交强险","CarPlate":"浙A1B2C3","CarOwnerName":"张三",)"
    R"("RebatePercent":"0","IsActivity":"0","Crossed":"0","TagText":[]})",
    "TW201612140003",
    "UP201612140003",
    "去付款",
    "ZQOrderSureVC",
    "确认"};
const PayScreen kMall{
    "MallOrder",
    R"({"SafeOrderID":"201612110004","Type":"2","Status":"3","BusinessID":"SC201612110004","Price":"99.00",)"
    R"("Instime":"2016-12-11 14:30","Name":"精致洗车","PropertyName":"五座轿车","ListImg":"/images/pixel.png",)"
    R"("RebatePercent":"10","IsActivity":"0","Crossed":"0","TagText":[]})",
    "SC201612110004",
    "UP201612110004",
    "去付款",
    "ZQOrderConfirmVC",
    "确认支付"};

// How the person comes to a second screen of the order once it is paid.
enum class Road {
    // The pay screen opened again while Alipay waits on the first.
    OpenedAgainWhileAlipayWaits,
    // The bank took the payment and its page was left: the screen under it.
    BankTookItAndItsPageWasLeft,
    // Paid, the order's row is still drawn awaiting payment by a slow
    // service, and opens the order again.
    StaleRowUnderASlowService,
};

struct SecondScreenCase {
    const PayScreen* screen;
    Road road;
};

std::string secondScreenCaseName(const testing::TestParamInfo<SecondScreenCase>& info)
{
    const char* roads[] = {"OpenedAgainWhileAlipayWaits", "BankTookItAndItsPageWasLeft", "StaleRowUnderASlowService"};
    return std::string(info.param.screen->name) + roads[static_cast<int>(info.param.road)];
}

void PrintTo(const SecondScreenCase& c, std::ostream* out)
{
    *out << c.screen->name << " by road " << static_cast<int>(c.road);
}

// The list's answer of the one order's row, as it stood before the payment.
std::string listOf(const PayScreen& screen)
{
    return std::string(R"({"flag":1,"msg":"","data":{"Total":"1","List":[)") + screen.row + "]}}";
}

// The pay screens' roads, for the tests below.
class PayScreens : public testing::Test {
protected:
    void SetUp() override
    {
        app.setSettings({{"alipay_key_file", key.path()}, {"alipay_partner", "2088000000000001"}});
        app.startLoggedIn();
        app.answer("safe/order/draw-right", R"({"flag":1,"msg":"","data":{"ShowActivity":"0"}})");
    }

    void settleAll()
    {
        app.waitForAnswers();
        app.settle();
        app.waitForAnswers();
    }

    // 我的订单, its one order's row, and the order's screen.
    void openTheOrder(const PayScreen& screen)
    {
        app.answer(kOrderListPath, listOf(screen));
        auto list = std::make_shared<ZQOrderListVC>();
        list->hidesBottomBarWhenPushed = true;
        app.open(list);
        settleAll();
        ASSERT_TRUE(app.tap(screen.number)) << app.describe();
        settleAll();
    }

    // The order's way to pay: its pay screen on top.
    ZQOrderPayment* openThePayment(const PayScreen& screen)
    {
        EXPECT_TRUE(app.tap(screen.entry)) << app.describe();
        settleAll();
        auto* payment = dynamic_cast<ZQOrderPayment*>(app.topScreen());
        EXPECT_NE(payment, nullptr) << app.describe();
        EXPECT_EQ(app.topScreen()->className(), screen.screenClass);
        return payment;
    }

    // The channel chosen on the pay screen, then its pay button; what it
    // asks is in flight.
    void tapPay(const PayScreen& screen, Channel channel)
    {
        const int row = static_cast<int>(channel);
        if (&screen == &kMall) {
            const char* buttons[] = {"alipayBtn", "yinLianBtn", "zsyhPayBtn"};
            app.tap(app.findByName(buttons[row]));
        } else {
            app.tapRow({1, row});
        }
        app.tap(screen.payTitle);
    }

    // The same, and what it asks answered.
    void pay(const PayScreen& screen, Channel channel)
    {
        tapPay(screen, channel);
        settleAll();
    }

    void tellService(const httplib::Params& notice)
    {
        httplib::Client service("127.0.0.1", app.service().port());
        const auto answer = service.Post(std::string("/") + fixture::FixtureService::kNoticePath, notice);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->body, "success");
    }

    // Alipay takes the payment: the service hears of it first, then the app.
    void alipayPays(const PayScreen& screen)
    {
        tellService({{"out_trade_no", screen.payID}, {"trade_status", "TRADE_SUCCESS"}});
        EXPECT_TRUE(app.openURL(sdk::AlipayClient::shared()->returnURL("9000"), "com.alipay.iphoneclient"));
        settleAll();
    }

    // The bank takes the payment on its side: the service's page of a
    // payment done, as the bank page's 支付完成 names it, fetched apart
    // from the app.
    void bankTakesThePayment()
    {
        auto* page = dynamic_cast<ZQWebViewCtrl*>(app.topScreen());
        ASSERT_NE(page, nullptr) << app.describe();
        std::string done;
        for (const auto& link : page->webView()->document().links()) {
            if (link.text == "支付完成") {
                done = link.url;
            }
        }
        ASSERT_FALSE(done.empty());
        const std::string base = app.service().baseURL();
        const std::string loaded = page->webView()->loadedAddress();
        ASSERT_EQ(loaded.rfind(base, 0), 0U) << loaded;
        if (done.rfind("http", 0) != 0) {
            done = loaded.substr(0, loaded.rfind('/') + 1) + done;
        }
        httplib::Client service("127.0.0.1", app.service().port());
        ASSERT_TRUE(service.Get("/" + done.substr(base.size())));
    }

    // The first payment of the order, then the road to a second screen of it.
    void paySoThatASecondScreenStands(const PayScreen& screen, Road road)
    {
        openTheOrder(screen);
        ASSERT_NE(openThePayment(screen), nullptr);
        switch (road) {
        case Road::OpenedAgainWhileAlipayWaits:
            pay(screen, Channel::Alipay);
            ASSERT_TRUE(sdk::AlipayClient::shared()->hasPendingPayment());
            ASSERT_TRUE(app.tapBack());
            app.settle();
            ASSERT_NE(openThePayment(screen), nullptr);
            alipayPays(screen);
            return;
        case Road::BankTookItAndItsPageWasLeft:
            pay(screen, Channel::Bank);
            bankTakesThePayment();
            ASSERT_TRUE(app.tapBack());
            settleAll();
            return;
        case Road::StaleRowUnderASlowService:
            pay(screen, Channel::Alipay);
            alipayPays(screen);
            ASSERT_NE(dynamic_cast<ZQPayDoneVC*>(app.topScreen()), nullptr) << app.describe();
            // The service is slow now, and lists the order as it was.
            app.answerRaw(kOrderListPath, {200, "application/json; charset=utf-8", listOf(screen), 1500});
            while (app.topScreen()->className() != "ZQOrderListVC" && app.tapBack()) {
                app.settle();
            }
            ASSERT_TRUE(app.isShowing(" 待付款 ")) << app.describe();
            ASSERT_TRUE(app.tap(screen.number)) << app.describe();
            settleAll();
            return;
        }
    }

    apptest::ThrowawayKey key;
    apptest::AppSession app;
};

class SecondPayScreenTest : public PayScreens, public testing::WithParamInterface<SecondScreenCase> {};

TEST_P(SecondPayScreenTest, APaidOrdersSecondScreenAsksNoPayRecordAndSaysItIsPaid)
{
    const SecondScreenCase c = GetParam();
    const PayScreen& screen = *c.screen;
    paySoThatASecondScreenStands(screen, c.road);
    ASSERT_EQ(app.requestsTo(kGoPath).size(), 1U);
    if (c.road == Road::StaleRowUnderASlowService) {
        // The order's screen follows the service: paid, it offers nothing to pay.
        EXPECT_TRUE(app.isShowing(" 已付款 ")) << app.describe();
        EXPECT_FALSE(app.isShowing(" 待付款 ")) << app.describe();
        EXPECT_FALSE(app.isShowing(screen.entry)) << app.describe();
    } else {
        ASSERT_EQ(app.topScreen()->className(), screen.screenClass) << app.describe();
        const auto asked = app.requestsTo(kShowOrderPath).size();
        pay(screen, c.road == Road::BankTookItAndItsPageWasLeft ? Channel::Alipay : Channel::UnionPay);
        EXPECT_EQ(app.requestsTo(kShowOrderPath).size(), asked + 1);
        EXPECT_TRUE(app.isShowing(ZQOrderPayment::kPaidTitle)) << app.describe();
        EXPECT_FALSE(app.isShowing(screen.payTitle)) << app.describe();
        // Tapped again, it asks nothing more; back leaves without a question.
        app.tap(ZQOrderPayment::kPaidTitle);
        settleAll();
        EXPECT_EQ(app.requestsTo(kShowOrderPath).size(), asked + 1);
        app.advance(2500);
        ASSERT_TRUE(app.tapBack());
        settleAll();
        EXPECT_EQ(app.alert(), nullptr) << app.describe();
        EXPECT_NE(app.topScreen()->className(), screen.screenClass) << app.describe();
    }
    // Paid once: one pay record, and no payment client waits on another.
    EXPECT_EQ(app.requestsTo(kGoPath).size(), 1U);
    EXPECT_FALSE(sdk::AlipayClient::shared()->hasPendingPayment());
    EXPECT_FALSE(sdk::UnionPayClient::shared()->hasPendingPayment());
    EXPECT_FALSE(ZQOrderPayment::aClientWaits());
    app.advance(2500);
}

INSTANTIATE_TEST_SUITE_P(ScreensAndRoads, SecondPayScreenTest,
                         testing::Values(SecondScreenCase{&kMembership, Road::OpenedAgainWhileAlipayWaits},
                                         SecondScreenCase{&kMembership, Road::BankTookItAndItsPageWasLeft},
                                         SecondScreenCase{&kMembership, Road::StaleRowUnderASlowService},
                                         SecondScreenCase{&kInsurance, Road::OpenedAgainWhileAlipayWaits},
                                         SecondScreenCase{&kInsurance, Road::BankTookItAndItsPageWasLeft},
                                         SecondScreenCase{&kInsurance, Road::StaleRowUnderASlowService},
                                         SecondScreenCase{&kMall, Road::OpenedAgainWhileAlipayWaits},
                                         SecondScreenCase{&kMall, Road::BankTookItAndItsPageWasLeft},
                                         SecondScreenCase{&kMall, Road::StaleRowUnderASlowService}),
                         secondScreenCaseName);

// While the bank's page of a payment is in the window, covered by the
// detail that another order's notification presents, no other payment
// starts on any channel; left, the page lets one go.
TEST_F(SecondPayScreenTest, AnOpenBankPageRefusesEveryOtherPaymentUntilItIsLeft)
{
    openTheOrder(kMembership);
    ASSERT_NE(openThePayment(kMembership), nullptr);
    pay(kMembership, Channel::Bank);
    ASSERT_NE(dynamic_cast<ZQWebViewCtrl*>(app.topScreen()), nullptr) << app.describe();
    EXPECT_TRUE(ZQOrderPayment::aClientWaits());

    app.receivePush(apptest::json(R"({"aps":{"alert":"您的订单已通过审核"},"type":"2","value":"201612140003"})"));
    ASSERT_TRUE(app.runUntil([this] { return app.presented() != nullptr; }));
    settleAll();
    ASSERT_NE(openThePayment(kInsurance), nullptr);
    for (const Channel channel : {Channel::Alipay, Channel::UnionPay, Channel::Bank}) {
        SCOPED_TRACE(static_cast<int>(channel));
        pay(kInsurance, channel);
        EXPECT_EQ(app.toastTexts(), std::vector<std::string>{ZQOrderPayment::kPaymentWaiting});
        EXPECT_EQ(app.topScreen()->className(), "ZQOrderSureVC") << app.describe();
        EXPECT_FALSE(sdk::AlipayClient::shared()->hasPendingPayment());
        EXPECT_FALSE(sdk::UnionPayClient::shared()->hasPendingPayment());
        app.advance(2500);
    }
    EXPECT_EQ(app.requestsTo(kGoPath).size(), 1U);

    // The presentation closed, the bank page shows again, still under way.
    while (app.presented() && app.tapBack()) {
        app.settle();
    }
    ASSERT_NE(dynamic_cast<ZQWebViewCtrl*>(app.topScreen()), nullptr) << app.describe();
    EXPECT_TRUE(ZQOrderPayment::aClientWaits());
    // Left, it has ended: the membership pays again, the order still unpaid.
    ASSERT_TRUE(app.tapBack());
    settleAll();
    EXPECT_FALSE(ZQOrderPayment::aClientWaits());
    pay(kMembership, Channel::UnionPay);
    EXPECT_EQ(app.requestsTo(kGoPath).size(), 2U);
    EXPECT_TRUE(sdk::UnionPayClient::shared()->answer("cancel"));
    settleAll();
    app.advance(2500);
}

// A pay record held by a slow service on one pay screen while a second
// pay screen, of the same order or another, is tapped with each channel.
struct InFlightCase {
    const char* name;
    const PayScreen* first;
    const PayScreen* second;
    // The second order's id, which its notification names.
    const char* secondOrderID;
    Channel firstChannel;
    Channel secondChannel;
};

void PrintTo(const InFlightCase& c, std::ostream* out) { *out << c.name; }

std::string inFlightCaseName(const testing::TestParamInfo<InFlightCase>& info) { return info.param.name; }

class RecordInFlightTest : public PayScreens, public testing::WithParamInterface<InFlightCase> {
protected:
    // Runs until every request but the held pay record has been answered,
    // and the screens have moved.
    void settleBesideTheHeldRecord()
    {
        EXPECT_TRUE(app.runUntil([] { return ZQAFHttpClient::sharedClient().pendingCount() == 1; }));
        app.settle();
    }

    // The channel that waits takes the payment: the service hears of it
    // first, then the app.
    void channelPays(const PayScreen& screen, Channel channel)
    {
        switch (channel) {
        case Channel::Alipay: alipayPays(screen); return;
        case Channel::UnionPay:
            tellService({{"tn", sdk::UnionPayClient::shared()->pendingTransactionNumber()}, {"respCode", "00"}});
            ASSERT_TRUE(sdk::UnionPayClient::shared()->answer("success"));
            settleAll();
            return;
        case Channel::Bank: {
            httplib::Client service("127.0.0.1", app.service().port());
            ASSERT_TRUE(service.Get("/" + fixture::FixtureService::bankPaidAddress(screen.payID)));
            return;
        }
        }
    }
};

TEST_P(RecordInFlightTest, TheSecondPayButtonFetchesNothingAndOneChannelStarts)
{
    const InFlightCase c = GetParam();
    openTheOrder(*c.first);
    auto* first = openThePayment(*c.first);
    ASSERT_NE(first, nullptr);
    app.service().holdAnswers(kGoPath);
    tapPay(*c.first, c.firstChannel);
    ASSERT_TRUE(app.runUntil([this] { return app.requestsTo(kGoPath).size() == 1; }));
    EXPECT_TRUE(ZQOrderPayment::aClientWaits());

    // Meanwhile the order's notification presents its detail, and its pay screen is tapped.
    app.receivePush(apptest::json(std::string(R"({"aps":{"alert":"您的订单已通过审核"},"type":"2","value":")") +
                                  c.secondOrderID + "\"}"));
    ASSERT_TRUE(app.runUntil([this] { return app.presented() != nullptr; }));
    settleBesideTheHeldRecord();
    ASSERT_TRUE(app.tap(c.second->entry)) << app.describe();
    settleBesideTheHeldRecord();
    ASSERT_EQ(app.topScreen()->className(), c.second->screenClass) << app.describe();
    const auto asked = app.service().requestCount();
    tapPay(*c.second, c.secondChannel);
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{ZQOrderPayment::kPaymentWaiting});
    settleBesideTheHeldRecord();
    EXPECT_EQ(app.service().requestCount(), asked) << "the second pay button asked the service";
    EXPECT_EQ(app.topScreen()->className(), c.second->screenClass) << app.describe();
    app.advance(2500);

    // The record comes: its channel starts, and no other.
    app.service().releaseHeld();
    settleAll();
    ASSERT_EQ(app.requestsTo(kGoPath).size(), 1U);
    EXPECT_EQ(sdk::AlipayClient::shared()->hasPendingPayment(), c.firstChannel == Channel::Alipay);
    EXPECT_EQ(sdk::UnionPayClient::shared()->hasPendingPayment(), c.firstChannel == Channel::UnionPay);
    auto* underneath = first->navigationController();
    ASSERT_NE(underneath, nullptr);
    EXPECT_EQ(dynamic_cast<ZQWebViewCtrl*>(underneath->topViewController()) != nullptr,
              c.firstChannel == Channel::Bank);
    EXPECT_TRUE(ZQOrderPayment::aClientWaits());

    // It pays the first order; the second screen of that order fetches no
    // record for it: the order is paid once.
    channelPays(*c.first, c.firstChannel);
    if (c.second == c.first) {
        tapPay(*c.second, c.secondChannel);
        settleAll();
        EXPECT_EQ(app.requestsTo(kGoPath).size(), 1U);
        EXPECT_FALSE(sdk::AlipayClient::shared()->hasPendingPayment());
        EXPECT_FALSE(sdk::UnionPayClient::shared()->hasPendingPayment());
        // The bank's page, still open, holds the payment until it is left.
        EXPECT_EQ(app.isShowing(ZQOrderPayment::kPaidTitle), c.firstChannel != Channel::Bank) << app.describe();
        app.advance(2500);
    }
    while (app.presented() && app.tapBack()) {
        app.settle();
    }
    if (dynamic_cast<ZQWebViewCtrl*>(app.topScreen())) {
        ASSERT_TRUE(app.tapBack());
    }
    settleAll();
    EXPECT_FALSE(ZQOrderPayment::aClientWaits());
    app.advance(2500);
}

constexpr InFlightCase inFlight(const char* name, bool sameOrder, Channel first, Channel second)
{
    return sameOrder ? InFlightCase{name, &kMembership, &kMembership, "201612120003", first, second}
                     : InFlightCase{name, &kMall, &kInsurance, "201612140003", first, second};
}

constexpr Channel kAli = Channel::Alipay;
constexpr Channel kUp = Channel::UnionPay;
constexpr Channel kBank = Channel::Bank;

INSTANTIATE_TEST_SUITE_P(OrdersAndChannels, RecordInFlightTest,
                         testing::Values(inFlight("SameOrderAlipayThenAlipay", true, kAli, kAli),
                                         inFlight("SameOrderAlipayThenUnionPay", true, kAli, kUp),
                                         inFlight("SameOrderAlipayThenBank", true, kAli, kBank),
                                         inFlight("SameOrderUnionPayThenAlipay", true, kUp, kAli),
                                         inFlight("SameOrderUnionPayThenUnionPay", true, kUp, kUp),
                                         inFlight("SameOrderUnionPayThenBank", true, kUp, kBank),
                                         inFlight("SameOrderBankThenAlipay", true, kBank, kAli),
                                         inFlight("SameOrderBankThenUnionPay", true, kBank, kUp),
                                         inFlight("SameOrderBankThenBank", true, kBank, kBank),
                                         inFlight("OtherOrderAlipayThenAlipay", false, kAli, kAli),
                                         inFlight("OtherOrderAlipayThenUnionPay", false, kAli, kUp),
                                         inFlight("OtherOrderAlipayThenBank", false, kAli, kBank),
                                         inFlight("OtherOrderUnionPayThenAlipay", false, kUp, kAli),
                                         inFlight("OtherOrderUnionPayThenUnionPay", false, kUp, kUp),
                                         inFlight("OtherOrderUnionPayThenBank", false, kUp, kBank),
                                         inFlight("OtherOrderBankThenAlipay", false, kBank, kAli),
                                         inFlight("OtherOrderBankThenUnionPay", false, kBank, kUp),
                                         inFlight("OtherOrderBankThenBank", false, kBank, kBank)),
                         inFlightCaseName);

// An answer of the order's state without data shows nothing of the one
// before it: after "Status":"2" refused the payment, a "data":null answer
// leaves the decision to the pay record.
TEST_F(PayScreens, AStateAnswerWithoutDataAfterARefusedStateGoesOnToThePayRecord)
{
    openTheOrder(kMembership);
    ASSERT_NE(openThePayment(kMembership), nullptr);
    // A payment ended: the next tap asks the order's state first.
    pay(kMembership, Channel::UnionPay);
    ASSERT_TRUE(sdk::UnionPayClient::shared()->answer("cancel"));
    settleAll();
    ASSERT_TRUE(app.tapBack());
    settleAll();
    app.advance(2500);
    ASSERT_EQ(app.topScreen()->className(), "ZQPayActivityVC") << app.describe();

    app.answerInTurn(kShowOrderPath,
                     {R"({"flag":1,"msg":"","data":{"Status":"2"}})", R"({"flag":1,"msg":"","data":null})"});
    pay(kMembership, Channel::UnionPay);
    ASSERT_EQ(app.toastTexts().size(), 1U);
    EXPECT_EQ(app.toastTexts().front().rfind("订单状态：", 0), 0U) << app.toastTexts().front();
    EXPECT_EQ(app.requestsTo(kGoPath).size(), 1U);
    EXPECT_FALSE(ZQOrderPayment::aClientWaits());
    app.advance(2500);

    const auto asked = app.requestsTo(kShowOrderPath).size();
    pay(kMembership, Channel::UnionPay);
    EXPECT_EQ(app.requestsTo(kShowOrderPath).size(), asked + 1);
    EXPECT_EQ(app.requestsTo(kGoPath).size(), 2U);
    EXPECT_TRUE(sdk::UnionPayClient::shared()->hasPendingPayment()) << app.describe();
    ASSERT_TRUE(sdk::UnionPayClient::shared()->answer("cancel"));
    settleAll();
    app.advance(2500);
}

} // namespace
