// Paying an insurance order on "确认订单": the pay record asked for the
// chosen method, then the Alipay client with the signed order string, the
// UnionPay plug-in with the record's transaction number or the bank's page,
// and the payment result over the screen; what stops a payment before
// anything is sent; and which screen hears an Alipay result.

#include "mall/ZQWebViewCtrl.h"
#include "order/ZQOrderPayment.h"
#include "order/ZQOrderSureVC.h"
#include "order/ZQPayDoneVC.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQAlixPayResult.h"
#include "shell/ZQViewController.h"
#include "tests/service/FixtureService.h"
#include "tests/support/AppSession.h"
#include "tests/support/ThrowawayKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kPartner = "2088000000000001";
constexpr const char* kReturnURL = "http://m.example.com/";
constexpr const char* kNotifyURL = "http://pay.example.com/notify";
constexpr const char* kPayID = "UP201612140001";
constexpr const char* kOrderID = "201612140001";

class PaymentTest : public testing::Test {
protected:
    void SetUp() override
    {
        app.setSettings(
            {{"alipay_key_file", key.path()}, {"alipay_partner", kPartner}, {"alipay_return_url", kReturnURL}});
        app.startLoggedIn();
        answerPayRecord("201612141234567");
        app.answer("safe/order/draw-right", R"({"flag":1,"msg":"","data":{"ShowActivity":"0"}})");
        // Asked after a payment ended: the order still awaits payment.
        app.answer("safe/order/show-order",
                   R"({"flag":1,"msg":"","data":{"SafeOrderID":")" + std::string(kOrderID) + R"(","Status":"3"}})");
    }

    void answerPayRecord(const std::string& corePayData)
    {
        app.answer("safe/order/go", R"({"flag":1,"msg":"","data":{"NotifyUrl":")" + std::string(kNotifyURL) +
                                        R"(","CorePayData":")" + corePayData + R"("}})");
    }

    // The order detail's answer of an insurance order awaiting payment.
    static std::shared_ptr<ZQOrderShowData> order(const std::string& price = "2450.00",
                                                  const std::string& payID = kPayID)
    {
        auto data = ZQOrderShowData::create();
        data->setSafeOrderID(core::Value(kOrderID));
        data->setUnitePayID(core::Value(payID));
        data->setPrice(core::Value(price));
        data->setInsurancePrice(core::Value("2450.00"));
        data->setInsurancerName(core::Value("张三"));
        data->setInsuranceCompany(core::Value("松禾保险"));
        data->setStatus(core::Value("3"));
        return data;
    }

    // The payment screen as the order detail's pay bar opens it.
    std::shared_ptr<ZQOrderSureVC> openPayment(const std::shared_ptr<ZQOrderShowData>& data = order())
    {
        auto screen = std::make_shared<ZQOrderSureVC>();
        screen->setData(data);
        screen->setSafeOrderID(kOrderID);
        app.open(screen);
        return screen;
    }

    // The member taps "确认" with the method chosen.
    void pay(ZQOrderSureVC& screen, const std::string& method)
    {
        screen.setPayType(method);
        app.tapBarItem("确认");
        app.waitForAnswers();
        app.settle();
    }

    ZQPayDoneVC* resultPage() { return dynamic_cast<ZQPayDoneVC*>(app.topScreen()); }

    std::size_t resultPages()
    {
        const auto stack = app.stack();
        return static_cast<std::size_t>(std::count(stack.begin(), stack.end(), "ZQPayDoneVC"));
    }

    void letToastsGo() { app.advance(2500); }

    // The payment stopped with the toast: nothing is handed to a channel and
    // the screen stays on top; then the member leaves it.
    void expectStoppedWith(ZQOrderSureVC& screen, const std::string& toast)
    {
        EXPECT_EQ(app.toastTexts(), std::vector<std::string>{toast});
        EXPECT_FALSE(sdk::AlipayClient::shared()->hasPendingPayment());
        EXPECT_FALSE(sdk::UnionPayClient::shared()->hasPendingPayment());
        EXPECT_EQ(app.topScreen(), &screen);
        letToastsGo();
        app.tapBack();
        app.settle();
        app.service().clearRequests();
    }

    apptest::ThrowawayKey key;
    apptest::AppSession app;
};

TEST_F(PaymentTest, AlipayGetsTheOrderStringSignedWithTheMerchantKey)
{
    auto screen = openPayment();
    pay(*screen, "1");

    const auto requests = app.requestsTo("safe/order/go");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(requests[0].field("Type"), "1");
    EXPECT_EQ(requests[0].field("UnitePayID"), kPayID);

    const std::string orderString = "partner=\"2088000000000001\"&seller_id=\"2088000000000001\""
                                    "&out_trade_no=\"UP201612140001\"&subject=\"张三\"&body=\"松禾保险\""
                                    "&total_fee=\"2350.00\"&notify_url=\"http://pay.example.com/notify\""
                                    "&service=\"mobile.securitypay.pay\"&_input_charset=\"utf-8\""
                                    "&payment_type=\"1\"&return_url=\"http://m.example.com/\"&it_b_pay=\"1d\""
                                    "&show_url=\"http://m.example.com/\"";
    EXPECT_EQ(screen->getOrderInfo(), orderString);
    auto alipay = sdk::AlipayClient::shared();
    ASSERT_TRUE(alipay->hasPendingPayment());
    EXPECT_EQ(alipay->calls().last("payOrder")->args.at(1).text(), ZQOrderPayment::kAlipayScheme);
    const std::string handed = alipay->pendingOrderString();
    const std::string signPrefix = orderString + "&sign=\"";
    const std::string typeSuffix = "\"&sign_type=\"RSA\"";
    ASSERT_EQ(handed.rfind(signPrefix, 0), 0u) << handed;
    ASSERT_GT(handed.size(), signPrefix.size() + typeSuffix.size());
    ASSERT_EQ(handed.substr(handed.size() - typeSuffix.size()), typeSuffix) << handed;
    const std::string signature =
        handed.substr(signPrefix.size(), handed.size() - signPrefix.size() - typeSuffix.size());
    EXPECT_TRUE(key.verifies(orderString, signature)) << signature;
    // Nothing of the key is left in the app's home.
    EXPECT_FALSE(std::filesystem::exists(app.homeFolder() + "/Documents/AlixPay-RSAPrivateKey"));
}

// The client answers in place or returns to the app with a call-back URL,
// which the shell hands over as "alipaycallback": the result page either way.
TEST_F(PaymentTest, AnAlipayResultOpensTheResultPageByEitherRoad)
{
    struct Case {
        const char* status;
        bool byCallbackURL;
        bool paid;
    };
    for (const Case c :
         {Case{"9000", false, true}, Case{"6001", false, false}, Case{"9000", true, true}, Case{"4000", true, false}}) {
        auto screen = openPayment();
        pay(*screen, "1");
        auto alipay = sdk::AlipayClient::shared();
        if (c.byCallbackURL) {
            EXPECT_TRUE(app.openURL(alipay->returnURL(c.status), "com.alipay.iphoneclient"));
        } else {
            EXPECT_TRUE(alipay->answer(c.status));
        }
        app.waitForAnswers();
        app.settle();
        auto* done = resultPage();
        ASSERT_NE(done, nullptr) << c.status << "\n" << app.describe();
        EXPECT_EQ(done->payOK, c.paid);
        EXPECT_EQ(done->title(), c.paid ? "支付成功" : "支付失败");
        EXPECT_EQ(done->orderID, kOrderID);
        EXPECT_TRUE(done->isOrderPay);
        EXPECT_EQ(done->UnitePayID, kPayID);
        EXPECT_FALSE(done->fromZhPay);
        EXPECT_EQ(app.stack().end()[-2], "ZQOrderSureVC");
        app.topNavigation()->popToRootViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(PaymentTest, ASecondAlipayResultIsIgnored)
{
    auto screen = openPayment();
    pay(*screen, "1");
    EXPECT_TRUE(app.openURL(sdk::AlipayClient::shared()->returnURL("9000"), "com.alipay.iphoneclient"));
    app.waitForAnswers();
    app.settle();
    ASSERT_EQ(resultPages(), 1u);

    // The same result again, as another app or an old link would post it.
    core::NotificationCenter::defaultCenter().post("alipaycallback",
                                                   core::Value::model(ZQAlixPayResult::fromResult(core::Value())));
    app.settle();
    EXPECT_EQ(resultPages(), 1u);
    EXPECT_TRUE(resultPage()->payOK);
}

TEST_F(PaymentTest, OnlyTheScreenThatPaidHearsTheResult)
{
    auto first = openPayment();
    auto second = openPayment();
    pay(*second, "1");
    EXPECT_TRUE(app.openURL(sdk::AlipayClient::shared()->returnURL("9000"), "com.alipay.iphoneclient"));
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(resultPages(), 1u);
    EXPECT_EQ(app.stack().end()[-2], "ZQOrderSureVC");
    EXPECT_EQ(app.topNavigation()->viewControllers().end()[-2].get(), second.get());
}

// One payment at a time: while the client waits, another screen's pay
// starts nothing (no pay record, nothing handed to the client), and the
// client's answer opens one result page, the first screen's.
TEST_F(PaymentTest, AnotherScreenStartsNoPaymentWhileAlipayWaits)
{
    auto first = openPayment();
    pay(*first, "1");
    const std::string firstOrder = sdk::AlipayClient::shared()->pendingOrderString();
    auto second = openPayment();
    pay(*second, "1");
    EXPECT_EQ(app.requestsTo("safe/order/go").size(), 1u);
    EXPECT_EQ(sdk::AlipayClient::shared()->calls().count("payOrder"), 1u);
    EXPECT_EQ(sdk::AlipayClient::shared()->pendingOrderString(), firstOrder);
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{ZQOrderPayment::kPaymentWaiting});
    letToastsGo();
    EXPECT_TRUE(app.openURL(sdk::AlipayClient::shared()->returnURL("9000"), "com.alipay.iphoneclient"));
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(resultPages(), 1u);
    EXPECT_TRUE(resultPage()->payOK);
    EXPECT_EQ(app.stack().end()[-2], "ZQOrderSureVC");
    EXPECT_EQ(app.stack().end()[-3], "ZQOrderSureVC");
}

// One tap of "确认" is one payment: taps while its pay record is on the
// way ask for no other.
TEST_F(PaymentTest, ASecondConfirmWhileThePayRecordIsOnItsWayAsksForNoOther)
{
    app.answerRaw("safe/order/go", {200, "application/json; charset=utf-8",
                                    R"({"flag":1,"msg":"","data":{"NotifyUrl":")" + std::string(kNotifyURL) +
                                        R"(","CorePayData":"201612141234567"}})",
                                    300});
    auto screen = openPayment();
    screen->setPayType("2");
    const auto before = app.service().requestCount();
    EXPECT_TRUE(app.tapBarItem("确认"));
    ASSERT_TRUE(app.service().waitForRequests(before + 1, uitest::kCompletionMs));
    EXPECT_TRUE(app.tapBarItem("确认"));
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.requestsTo("safe/order/go").size(), 1u);
    EXPECT_TRUE(sdk::UnionPayClient::shared()->hasPendingPayment());
    // Once the record has come, a tap asks for a new one.
    EXPECT_TRUE(sdk::UnionPayClient::shared()->answer("cancel"));
    app.settle();
    app.waitForAnswers();
    app.advance(2500);
    app.tapBack();
    app.settle();
    EXPECT_TRUE(app.tapBarItem("确认"));
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.requestsTo("safe/order/go").size(), 2u);
}

TEST_F(PaymentTest, AResultAfterTheScreenHasGoneOpensNothing)
{
    auto screen = openPayment();
    pay(*screen, "1");
    app.tapBack();
    app.settle();
    screen.reset();
    EXPECT_TRUE(sdk::AlipayClient::shared()->answer("9000"));
    app.settle();
    EXPECT_EQ(resultPages(), 0u);
}

TEST_F(PaymentTest, UnionPayPaysTheRecordsTransactionAndSaysAnUnpaidResult)
{
    struct Case {
        const char* result;
        bool paid;
        const char* toast;
    };
    for (const Case c : {Case{"success", true, nullptr}, Case{"cancel", false, "支付结果：cancel"},
                         Case{"fail", false, "支付结果：fail"}}) {
        auto screen = openPayment();
        pay(*screen, "2");
        EXPECT_EQ(app.requestsTo("safe/order/go").back().field("Type"), "2");
        auto unionPay = sdk::UnionPayClient::shared();
        ASSERT_TRUE(unionPay->hasPendingPayment());
        EXPECT_EQ(unionPay->pendingTransactionNumber(), "201612141234567");
        EXPECT_EQ(screen->tnMode(), "00");
        EXPECT_TRUE(unionPay->answer(c.result));
        app.settle();
        app.waitForAnswers();
        auto* done = resultPage();
        ASSERT_NE(done, nullptr) << c.result;
        EXPECT_EQ(done->payOK, c.paid);
        EXPECT_EQ(done->orderID, kOrderID);
        const auto toasts = app.toastTexts();
        if (c.toast) {
            EXPECT_NE(std::find(toasts.begin(), toasts.end(), c.toast), toasts.end()) << c.result;
        } else {
            EXPECT_TRUE(toasts.empty());
        }
        letToastsGo();
        app.topNavigation()->popToRootViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(PaymentTest, TheBankPageOpensAtTheRecordsAddressAndItsSuccessSkipsItOnTheWayBack)
{
    auto below = std::make_shared<ZQViewController>();
    below->setTitle("订单详情");
    app.open(below);
    answerPayRecord(app.service().baseURL() + "web/links.html");
    auto screen = openPayment();
    pay(*screen, "3");
    app.waitForAnswers();

    auto* page = dynamic_cast<ZQWebViewCtrl*>(app.topScreen());
    ASSERT_NE(page, nullptr) << app.describe();
    EXPECT_EQ(page->title(), "招行支付");
    EXPECT_EQ(page->url(), app.service().baseURL() + "web/links.html");
    EXPECT_TRUE(page->shareHide());
    EXPECT_TRUE(page->hidesBottomBarWhenPushed);
    EXPECT_EQ(page->orderID(), kOrderID);
    EXPECT_TRUE(page->isOrderPay());
    EXPECT_EQ(page->UnitePayID(), kPayID);

    app.followLink("tq:pay-success");
    app.settle();
    auto* done = resultPage();
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->payOK);
    EXPECT_TRUE(done->fromZhPay);
    EXPECT_TRUE(done->isOrderPay);
    EXPECT_EQ(done->UnitePayID, kPayID);
    app.waitForAnswers();
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.topScreen(), below.get());
}

TEST_F(PaymentTest, TheBankPageOpensOnlyFromTheBankPageHostsElseTheFailureFormSaysWhy)
{
    const std::string service = app.service().baseURL();
    std::string elsewhere = service + "web/bank.html";
    elsewhere.replace(elsewhere.find("127.0.0.1"), 9, "localhost");
    // The same host on another port: another service, not the bank's.
    fixture::FixtureService otherPort;
    ASSERT_TRUE(otherPort.start());
    struct Case {
        std::string address;
        bool opens;
    };
    const Case cases[] = {
        {service + "web/bank.html", true},
        {elsewhere, false},
        {otherPort.baseURL() + "web/bank.html", false},
        {"ftp://127.0.0.1/web/bank.html", false},
        {"javascript:location='tq:pay-success'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        answerPayRecord(c.address);
        auto screen = openPayment();
        pay(*screen, "3");
        app.waitForAnswers();
        if (c.opens) {
            auto* page = dynamic_cast<ZQWebViewCtrl*>(app.topScreen());
            ASSERT_NE(page, nullptr) << app.describe();
            EXPECT_EQ(app.webView().request().url, c.address);
        } else {
            auto* done = resultPage();
            ASSERT_NE(done, nullptr) << app.describe();
            EXPECT_FALSE(done->payOK);
            EXPECT_EQ(done->title(), "支付失败");
            const auto toasts = app.toastTexts();
            EXPECT_NE(std::find(toasts.begin(), toasts.end(), ZQWebViewCtrl::kUntrustedBankPage), toasts.end());
        }
        letToastsGo();
        app.topNavigation()->popToRootViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(PaymentTest, ABankPageThatMovesToAnotherHostOrPortEndsOnTheFailureFormAndLoadsNothingThere)
{
    std::string elsewhere = app.service().baseURL() + "web/bank.html";
    elsewhere.replace(elsewhere.find("127.0.0.1"), 9, "localhost");
    fixture::FixtureService otherPort;
    ASSERT_TRUE(otherPort.start());
    for (const std::string& away : {elsewhere, otherPort.baseURL() + "web/bank.html"}) {
        SCOPED_TRACE(away);
        app.answerRaw("cmb/pay", fixture::Response::redirect(away));
        answerPayRecord(app.service().baseURL() + "cmb/pay");
        auto screen = openPayment();
        pay(*screen, "3");
        app.waitForAnswers();
        app.settle();

        auto* done = resultPage();
        ASSERT_NE(done, nullptr) << app.describe();
        EXPECT_FALSE(done->payOK);
        const auto toasts = app.toastTexts();
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), ZQWebViewCtrl::kUntrustedBankPage), toasts.end());
        EXPECT_TRUE(app.requestsTo("web/bank.html").empty());
        EXPECT_EQ(otherPort.requestCount(), 0U);

        // Back on the bank page, which never left the bank.
        app.tapBack();
        app.settle();
        ASSERT_NE(dynamic_cast<ZQWebViewCtrl*>(app.topScreen()), nullptr) << app.describe();
        EXPECT_EQ(app.webView().request().url, app.service().baseURL() + "cmb/pay");
        letToastsGo();
        app.topNavigation()->popToRootViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(PaymentTest, NothingIsSentWhenThePaymentCannotGoOn)
{
    struct Case {
        const char* method;
        std::string price;
        std::string payID;
        std::string keyFile;
        const char* toast;
    };
    const std::vector<Case> cases = {
        {"", "2450", kPayID, key.path(), "请选择支付方式！"},
        {"支付宝", "2450", kPayID, key.path(), "请选择支付方式！"},
        {"2", "2450", "", key.path(), "订单支付ID为空"},
        {"2", "2450", " ", key.path(), "订单支付ID为空"},
        {"1", "2450", "(null)", key.path(), "订单支付ID为空"},
        {"1", "100", kPayID, key.path(), "核对价格有误!"},
        {"2", "80", kPayID, key.path(), "核对价格有误!"},
        {"3", "not a price", kPayID, key.path(), "核对价格有误!"},
        // Only a plain decimal price is paid, whatever a number reader makes of the rest.
        {"1", "inf", kPayID, key.path(), "核对价格有误!"},
        {"1", "nan", kPayID, key.path(), "核对价格有误!"},
        {"2", "1e39", kPayID, key.path(), "核对价格有误!"},
        {"1", "0x1p20", kPayID, key.path(), "核对价格有误!"},
        {"3", "2.4e3", kPayID, key.path(), "核对价格有误!"},
        {"1", "+2450", kPayID, key.path(), "核对价格有误!"},
        {"1", " 2450", kPayID, key.path(), "核对价格有误!"},
        {"1", "2450.0.0", kPayID, key.path(), "核对价格有误!"},
        {"1", "100000000000000000000000000000000000000000", kPayID, key.path(), "核对价格有误!"},
        {"1", "2450", kPayID, "", ZQOrderPayment::kNoMerchantKey},
        {"1", "2450", kPayID, app.homeFolder() + "/no-such-key.pem", ZQOrderPayment::kNoMerchantKey},
        // A key file without end is not read whole.
        {"1", "2450", kPayID, "/dev/zero", ZQOrderPayment::kIrregularMerchantKey},
    };
    for (const Case& c : cases) {
        app.setSettings({{"alipay_key_file", c.keyFile}});
        auto screen = openPayment(order(c.price, c.payID));
        pay(*screen, c.method);
        EXPECT_EQ(app.toastTexts(), std::vector<std::string>{c.toast}) << c.method << " " << c.price;
        EXPECT_TRUE(app.requestsTo("safe/order/go").empty()) << c.method << " " << c.price;
        // No total is drawn for an amount that cannot be paid.
        if (c.toast == std::string(ZQOrderPayment::kBadAmount)) {
            EXPECT_EQ(screen->priceLabel()->text(), "") << c.price;
        }
        EXPECT_FALSE(sdk::AlipayClient::shared()->hasPendingPayment());
        EXPECT_EQ(app.topScreen(), screen.get());
        letToastsGo();
        app.tapBack();
        app.settle();
    }
}

// The amount is the price less 100 worked out in single precision, as the
// total shows it; in double precision these would be 900.00 and 16777117.00.
TEST_F(PaymentTest, TheAmountIsThePriceLessTheCutInSinglePrecision)
{
    for (const auto& [price, amount] : {std::pair{"2450.00", "2350.00"}, std::pair{"1000.005", "900.01"},
                                        std::pair{"16777217", "16777116.00"}, std::pair{"100.01", "0.01"}}) {
        SCOPED_TRACE(price);
        auto screen = openPayment(order(price));
        EXPECT_EQ(screen->priceLabel()->text(), std::string("¥") + amount);
        pay(*screen, "1");
        auto alipay = sdk::AlipayClient::shared();
        ASSERT_TRUE(alipay->hasPendingPayment());
        EXPECT_NE(alipay->pendingOrderString().find(std::string("&total_fee=\"") + amount + "\""), std::string::npos)
            << alipay->pendingOrderString();
        EXPECT_TRUE(alipay->answer("6001"));
        app.settle();
        app.waitForAnswers();
        app.topNavigation()->popToRootViewControllerAnimated(false);
        app.settle();
    }
}

// A record that the service calls valid but that lacks what its channel
// needs starts nothing.
TEST_F(PaymentTest, APayRecordWithoutWhatItsChannelNeedsStartsNothing)
{
    struct Case {
        const char* method;
        const char* notifyURL;
        const char* corePayData;
    };
    for (const Case c :
         {Case{"1", "", "201612141234567"}, Case{"1", "nil", "201612141234567"}, Case{"1", " ", "201612141234567"},
          Case{"1", "(null)", "201612141234567"}, Case{"1", "\\t\\r\\n", "201612141234567"}, Case{"2", kNotifyURL, ""},
          Case{"2", kNotifyURL, "  "}, Case{"2", kNotifyURL, "(null)"}, Case{"2", kNotifyURL, "2016121412\\u000034567"},
          Case{"3", kNotifyURL, ""}, Case{"3", kNotifyURL, " "}}) {
        SCOPED_TRACE(std::string(c.method) + " " + c.notifyURL);
        app.answer("safe/order/go", std::string(R"({"flag":1,"msg":"","data":{"NotifyUrl":")") + c.notifyURL +
                                        R"(","CorePayData":")" + c.corePayData + R"("}})");
        auto screen = openPayment();
        pay(*screen, c.method);
        EXPECT_EQ(app.requestsTo("safe/order/go").size(), 1u);
        expectStoppedWith(*screen, ZQOrderPayment::kIncompletePayRecord);
    }
}

// A value of the order string that a lenient reader could split or misread
// is refused, each flaw with its own message that names the value, logged
// without the value, and nothing is handed on: a double quote (it would end
// its value early, so that what follows passes for pairs of its own: a
// second total_fee), an "&" or "=" where a person types or the service
// sends the value (a reader that splits on "&" before it honours the quotes
// would see a pair of its own), bytes that are not well-formed UTF-8 (the
// string declares its charset utf-8), a control character, or a blank
// subject or body. A missing pay id, notify address or transaction (blank
// of any kind) is refused as missing. The pay record's values are written
// as its answer's JSON writes them.
TEST_F(PaymentTest, AnOrderValueALenientReaderCouldSplitOrMisreadIsRefusedForItsOwnReason)
{
    struct Case {
        const char* label;
        const char* method = "1";
        std::string payID = kPayID;
        std::string partner = kPartner;
        std::string subject = "张三";
        std::string body = "天平保险";
        std::string notifyURL = kNotifyURL;
        std::string corePayData = "201612141234567";
        std::string toast = ZQOrderPayment::kIncompletePayRecord;
        bool recordAsked = true;
    };
    const Case cases[] = {
        {.label = "a notify address that adds a total",
         .notifyURL = R"(http://n.example/a\"&total_fee=\"0.01)",
         .toast = "支付通知地址含有双引号，暂不能支付"},
        {.label = "a notify address of one ideographic space", .notifyURL = R"(\u3000)"},
        {.label = "a notify address of no-break and zero-width spaces", .notifyURL = R"(\u00a0\u200b\ufeff)"},
        {.label = "a notify address holding a tab",
         .notifyURL = R"(http://n.example/a\tb)",
         .toast = "支付通知地址含有控制字符，暂不能支付"},
        {.label = "a notify address holding a C1 control",
         .notifyURL = R"(http://n.example/\u009b)",
         .toast = "支付通知地址含有控制字符，暂不能支付"},
        {.label = "a notify address with a query",
         .notifyURL = "http://n.example/notify?order=1",
         .toast = "支付通知地址含有“=”，暂不能支付"},
        {.label = "a notify address that adds a total after an ampersand",
         .notifyURL = "http://n.example/a?x=1&total_fee=0.01",
         .toast = "支付通知地址含有“&”，暂不能支付"},
        {.label = "a transaction number holding an escape", .method = "2", .corePayData = R"(2016121412\u001b34567)"},
        {.label = "a transaction number ending in a line feed", .method = "2", .corePayData = R"(201612141234567\n)"},
        {.label = "a transaction number of one ideographic space", .method = "2", .corePayData = R"(\u3000)"},
        {.label = "a bank page holding a double quote", .method = "3", .corePayData = R"(http://127.0.0.1/\"x)"},
        {.label = "a pay id that adds a total",
         .payID = "UP1\"&total_fee=\"0.01",
         .toast = "订单支付ID含有双引号，暂不能支付",
         .recordAsked = false},
        {.label = "a pay id holding an ampersand",
         .payID = "UP1&total_fee=0.01",
         .toast = "订单支付ID含有“&”，暂不能支付",
         .recordAsked = false},
        {.label = "a pay id of one ideographic space",
         .payID = "\u3000",
         .toast = ZQOrderPayment::kNoPayID,
         .recordAsked = false},
        {.label = "a pay id holding a delete",
         .payID = "UP1\x7f",
         .toast = "订单支付ID含有控制字符，暂不能支付",
         .recordAsked = false},
        {.label = "a partner id of one ideographic space",
         .partner = "\u3000",
         .toast = ZQOrderPayment::kNoMerchantPartner,
         .recordAsked = false},
        // Refused as the app starts; one that got past is refused all the same.
        {.label = "a partner id that adds a pair",
         .partner = "2088\"&seller_id=\"1",
         .toast = "支付宝商户号含有双引号，暂不能支付"},
        {.label = "an insured's name that adds a total",
         .subject = "张三\"&total_fee=\"0.01",
         .toast = "商品名称含有双引号，暂不能支付"},
        {.label = "an insured's name holding a line feed",
         .subject = "张三\n",
         .toast = "商品名称含有控制字符，暂不能支付"},
        {.label = "an insured's name holding an ampersand",
         .subject = "a&total_fee=0.01",
         .toast = "商品名称含有“&”，暂不能支付"},
        {.label = "an insured's name holding an equals sign",
         .subject = "张=三",
         .toast = "商品名称含有“=”，暂不能支付"},
        {.label = "a blank insured's name", .subject = " \u3000", .toast = "商品名称为空，暂不能支付"},
        {.label = "an empty insurer", .body = "", .toast = "商品描述为空，暂不能支付"},
        {.label = "an insured's name that stands for nothing", .subject = "nil", .toast = "商品名称为空，暂不能支付"},
        {.label = "an insurer that stands for nothing", .body = "(null)", .toast = "商品描述为空，暂不能支付"},
        {.label = "an insured's name with an overlong quote",
         .subject = "张三\xC0\xA2",
         .toast = "商品名称含有无效的UTF-8字节，暂不能支付"},
        {.label = "an insurer with a lone C1 byte",
         .body = "天平\x9B保险",
         .toast = "商品描述含有无效的UTF-8字节，暂不能支付"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // As written, past the settings' own check as the app starts.
        core::Settings::current().alipayPartner = c.partner;
        app.answer("safe/order/go", R"({"flag":1,"msg":"","data":{"NotifyUrl":")" + c.notifyURL +
                                        R"(","CorePayData":")" + c.corePayData + R"("}})");
        auto data = order("2450.00", c.payID);
        data->setInsurancerName(core::Value(c.subject));
        data->setInsuranceCompany(core::Value(c.body));
        auto screen = openPayment(data);
        std::vector<std::string> logged;
        {
            const core::Log::Listener listener([&](const std::string& line) { logged.push_back(line); });
            pay(*screen, c.method);
        }
        EXPECT_EQ(app.requestsTo("safe/order/go").size(), c.recordAsked ? 1u : 0u);
        expectStoppedWith(*screen, c.toast);
        // What is refused is logged by its name, never its value.
        for (const std::string& value : {c.subject, c.body, c.payID}) {
            for (const auto& line : logged) {
                if (!value.empty() && (line.starts_with("alipay: ") || line.starts_with("payment: "))) {
                    EXPECT_EQ(line.find(value), std::string::npos) << line;
                }
            }
        }
    }
}

// Alipay needs the merchant's partner id and a key it can read: each
// missing piece is named, and nothing is asked for.
TEST_F(PaymentTest, AlipayWithoutThePartnerOrAReadableKeySaysWhatIsMissing)
{
    const std::string garbage = app.homeFolder() + "/garbage-key.pem";
    {
        std::ofstream(garbage) << "-----BEGIN PRIVATE KEY-----\nbm90IGEga2V5\n-----END PRIVATE KEY-----\n";
    }
    const std::string empty = app.homeFolder() + "/empty-key.pem";
    std::ofstream{empty};
    const std::string oversized = app.homeFolder() + "/oversized-key.pem";
    std::ofstream(oversized) << std::string(RSADataSigner::kKeyFileLimit + 1, 'A');
    struct Case {
        std::string partner;
        std::string keyFile;
        const char* toast;
    };
    for (const Case& c : {Case{"", key.path(), ZQOrderPayment::kNoMerchantPartner},
                          Case{"  ", key.path(), ZQOrderPayment::kNoMerchantPartner},
                          Case{"(null)", key.path(), ZQOrderPayment::kNoMerchantPartner},
                          Case{kPartner, garbage, ZQOrderPayment::kUnreadableMerchantKey},
                          Case{kPartner, empty, ZQOrderPayment::kUnreadableMerchantKey},
                          Case{kPartner, app.homeFolder() + "/no-such-key.pem", ZQOrderPayment::kNoMerchantKey},
                          Case{kPartner, oversized, ZQOrderPayment::kOversizedMerchantKey},
                          Case{kPartner, app.homeFolder(), ZQOrderPayment::kIrregularMerchantKey}}) {
        SCOPED_TRACE(c.keyFile);
        app.setSettings({{"alipay_key_file", c.keyFile}});
        // As written, past the settings' own check as the app starts.
        core::Settings::current().alipayPartner = c.partner;
        auto screen = openPayment();
        pay(*screen, "1");
        EXPECT_EQ(app.toastTexts(), std::vector<std::string>{c.toast});
        EXPECT_TRUE(app.requestsTo("safe/order/go").empty());
        EXPECT_FALSE(sdk::AlipayClient::shared()->hasPendingPayment());
        letToastsGo();
        app.tapBack();
        app.settle();
    }
}

// The signed text ends at a zero byte: an order value holding one is not signed.
TEST_F(PaymentTest, AnOrderValueWithAZeroByteIsNotSigned)
{
    auto data = order();
    const char name[] = "张三\0&total_fee=\"0.01\"";
    data->setInsurancerName(core::Value(std::string(name, sizeof name - 1)));
    auto screen = openPayment(data);
    pay(*screen, "1");
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"商品名称含有控制字符，暂不能支付"});
    EXPECT_FALSE(sdk::AlipayClient::shared()->hasPendingPayment());
    EXPECT_EQ(app.topScreen(), screen.get());
    letToastsGo();
}

TEST_F(PaymentTest, AnInvalidPayRecordShowsItsMessageAndPaysNothing)
{
    app.answer("safe/order/go", R"({"flag":0,"msg":"订单已支付","data":{}})");
    auto screen = openPayment();
    pay(*screen, "2");
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"订单已支付"});
    EXPECT_FALSE(sdk::UnionPayClient::shared()->hasPendingPayment());
    EXPECT_EQ(app.topScreen(), screen.get());
    letToastsGo();
}

TEST_F(PaymentTest, AnUnknownMethodAsksForTheRecordAndPaysNothing)
{
    auto screen = openPayment();
    pay(*screen, "4");
    EXPECT_EQ(app.requestsTo("safe/order/go").size(), 1u);
    EXPECT_FALSE(sdk::AlipayClient::shared()->hasPendingPayment());
    EXPECT_FALSE(sdk::UnionPayClient::shared()->hasPendingPayment());
    EXPECT_EQ(app.topScreen(), screen.get());
}

} // namespace
