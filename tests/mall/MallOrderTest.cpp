// The two mall-order screens as a member sees them: the unpaid order with
// its product, total, city and pay bar; the paid order with its
// redemption code, expiry and the code's state, the rules page and the
// code shared; both back to where they came from.

#include "mall/ZQShangeChengNoVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "mall/ZQshangchengOrderVC.h"
#include "order/ZQOrderConfirmVC.h"
#include "order/ZQPayDoneVC.h"
#include "platform/core/Settings.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/sdk/QQClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQUtils.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Every order screen looks its order up at this path, so the tests both script its answer here and
// count the requests made to it.
constexpr const char* kShowPath = "safe/order/show-order";
// The orange is shared by the pay button's border, the awaiting-payment state and a code not yet
// redeemed. The grey below is the label colour of a redeemed code.
const ui::Color kOrange = ui::Color::rgb(235, 91, 38);
const ui::Color kGrey = ui::Color::rgb(199, 199, 199);

// A paid mall order whose one service is given.
std::string paidOrder(const std::string& service)
{
    // The service text is spliced raw into ProductList, so passing "" gives an empty list. Status
    // "4" is the state both order screens show as " 已付款 ".
    return R"({"flag":1,"msg":"","data":{"Status":"4","Type":"2","OakPrice":"399.00","InsuranceCity":"宁波",)"
           R"("ProductList":[)" +
           service + "]}}";
}

// A service of a paid order with the code's state and expiry.
std::string service(const std::string& status, const std::string& expireTime = "2017-12-09 18:45:00")
{
    // Fields are spliced without escaping. The default expiry carries a time, which the paid
    // screen cuts off after the date. The status is the code's own state: "0", "1" or "2" in these
    // tests.
    return R"({"ProductName":"小保养套餐","PropertyName":"全合成机油","Price":"399","ExchangeCode":"TW8H3K2M",)"
           R"("ExpireTime":")" +
           expireTime + R"(","Status":")" + status + R"("})";
}

// gtest builds a fresh fixture for each test, so each test starts from its own logged-in session.
// That is why every lookup carries the session token.
class MallOrderTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    // The screen pushed for the order, as the order list opens it.
    template <typename Screen>
    std::shared_ptr<Screen> open(const std::string& orderID)
    {
        // The order ID has to be set before the screen is opened, because the lookup the screen
        // makes carries it as SafeOrderID. waitForAnswers lets that answer arrive, and settle lets
        // the screen finish laying out what it got.
        auto screen = std::make_shared<Screen>();
        screen->setSafeOrderID(orderID);
        app.open(screen);
        app.waitForAnswers();
        app.settle();
        return screen;
    }

    // The member pays the order shown with UnionPay, the plug-in answering
    // `result`, and comes back from the result page to the order, which is
    // looked up again.
    // A payment made is told to the service by its channel, as UnionPay
    // tells the merchant's server: only then does the order read paid.
    void tellServiceOfThePayment()
    {
        // The notice names the transaction the UnionPay client still holds pending and gives
        // respCode "00". An unreachable service, or any answer other than "success", stops the
        // helper at once.
        httplib::Client service("127.0.0.1", app.service().port());
        const httplib::Params notice{{"tn", sdk::UnionPayClient::shared()->pendingTransactionNumber()},
                                     {"respCode", "00"}};
        const auto answer = service.Post(std::string("/") + fixture::FixtureService::kNoticePath, notice);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->body, "success");
    }

    // The member goes pay button, then UnionPay, then confirm. The wait lets the payment get its
    // transaction number. Only on "success" is the service told, and it is told before the plug-in
    // answers, so the lookup made on return already sees the order paid. Any other result leaves
    // the service untold, and the order stays awaiting payment.
    void payWithUnionPay(ZQShangeChengNoVC& order, const std::string& result)
    {
        app.tap("去付款");
        app.settle();
        app.tap("银联支付");
        app.tap("确认支付");
        app.waitForAnswers();
        app.settle();
        if (result == "success") {
            tellServiceOfThePayment();
        }
        // The plug-in's answer must land on the pay-result screen. Every other result still goes
        // through it before the way back.
        ASSERT_TRUE(sdk::UnionPayClient::shared()->answer(result));
        app.settle();
        ASSERT_NE(dynamic_cast<ZQPayDoneVC*>(app.topScreen()), nullptr) << app.describe();
        // The clock runs on while the result page is up, before any back tap.
        app.advance(2500);
        // Paid, back leads past the payment to the order; not paid, to the payment first.
        while (app.topScreen() != &order && app.tapBack()) {
            app.settle();
        }
        ASSERT_EQ(app.topScreen(), &order) << app.describe();
        // The order is asked for again: nothing to pay until it comes.
        EXPECT_FALSE(app.isShowing("去付款"));
        app.waitForAnswers();
        app.settle();
        // Exactly two lookups are expected: one from opening the order and one after coming back
        // from the payment.
        EXPECT_EQ(app.requestsTo(kShowPath).size(), 2U);
    }

    // The scripted answer belongs to the path, not to the ID. The ID only travels in the request.
    std::shared_ptr<ZQshangchengOrderVC> openPaid(const std::string& answer)
    {
        app.answer(kShowPath, answer);
        return open<ZQshangchengOrderVC>("SC-PAID");
    }

    // The framed label's border: 1 wide in its text colour, with the radius.
    static void expectFramed(ui::Label& label, double radius)
    {
        // The border colour is compared with the label's own text colour, so the check holds
        // whatever colour a state has set.
        EXPECT_EQ(label.layer().borderWidth(), 1);
        EXPECT_EQ(label.layer().borderColor(), label.textColor());
        EXPECT_EQ(label.layer().cornerRadius(), radius);
    }

    // The session owns the running application, the fixture service and the record of requests,
    // toasts and SDK calls.
    apptest::AppSession app;
};

// Left unscripted, the lookup gets the fixture service's own unpaid order 201612110004: car wash,
// 99.00, 杭州.
TEST_F(MallOrderTest, TheUnpaidOrderShowsItsProductTotalAndCity)
{
    auto order = open<ZQShangeChengNoVC>("201612110004");
    EXPECT_EQ(app.topNavigation()->navigationBar().titleText(), "订单详情");
    EXPECT_EQ(order->orderStatusLB()->text(), " 待付款 ");
    EXPECT_EQ(order->nameLB()->text(), "精致洗车");
    EXPECT_EQ(order->textLB()->text(), " 五座轿车 ");
    expectFramed(*order->textLB(), 4);
    EXPECT_EQ(order->priceLB()->text(), "¥99.00/年");
    EXPECT_EQ(order->fanliLB()->text(), "返积分:10%");
    EXPECT_EQ(order->totalPriceLB()->text(), "¥99.00");
    EXPECT_EQ(order->payMoneyLB()->text(), "¥99.00");
    EXPECT_EQ(order->cityLB()->text(), "杭州");
    // The product picture comes with a later answer than the order, so its checks wait for it.
    app.waitForAnswers();
    ASSERT_NE(order->orderImg()->image(), nullptr);
    EXPECT_EQ(order->orderImg()->image()->name(), ZQUtils::pictureAddress("/images/pixel.png"));
    EXPECT_EQ(order->orderImg()->image()->size(), (ui::Size{1, 1}));
    EXPECT_EQ(order->confirmBtn()->layer().borderColor(), kOrange);
    EXPECT_EQ(order->confirmBtn()->layer().cornerRadius(), 4);

    const auto asked = app.requestsTo(kShowPath);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(asked[0].field("SafeOrderID"), "201612110004");
    // The unpaid screen's lookup sends only the token and the order ID, with no "New" field.
    EXPECT_FALSE(asked[0].field("New").has_value());
}

// The price and the rebate are shown as written: "50" stays "50", not "50.00", and RebatePercent
// "5" becomes "5%".
TEST_F(MallOrderTest, TheUnpaidOrdersRebateAndPriceShowAsTheServiceWritesThem)
{
    app.answer(kShowPath,
               R"({"flag":1,"msg":"","data":{"Status":"3","Type":"2","OakPrice":"50","InsuranceCity":"宁波",)"
               R"("OakProduct":{"Name":"轮胎检测","PropertyName":"单次","Price":"50","RebatePercent":"5",)"
               R"("ListImg":""}}})");
    auto order = open<ZQShangeChengNoVC>("SC-UNPAID");
    EXPECT_EQ(order->fanliLB()->text(), "返积分:5%");
    // Sold per item, shown per year all the same.
    EXPECT_EQ(order->priceLB()->text(), "¥50/年");
    // An empty ListImg gives no picture address, and the row falls back to the bundled
    // "shangcheng.png".
    EXPECT_EQ(order->orderImg()->imageURL(), "");
    EXPECT_EQ(order->orderImg()->image()->name(), "shangcheng.png");
}

// The payment screen gets everything from the order it was handed: the order flag, its price, the
// unite pay ID, the order ID and the city. Its own labels repeat the city and the total.
TEST_F(MallOrderTest, ThePayButtonHandsTheOrderToItsPayment)
{
    open<ZQShangeChengNoVC>("201612110004");
    app.tap("去付款");
    app.settle();
    app.waitForAnswers();
    auto* payment = dynamic_cast<ZQOrderConfirmVC*>(app.topScreen());
    ASSERT_NE(payment, nullptr) << app.describe();
    EXPECT_TRUE(payment->orderBOOL());
    EXPECT_EQ(payment->data()->OakPrice().text(), "99.00");
    EXPECT_EQ(payment->unite_pay_id(), "UP201612110004");
    EXPECT_EQ(payment->orderID(), "201612110004");
    EXPECT_EQ(payment->cityName(), "杭州");
    EXPECT_EQ(payment->cityLB()->text(), "杭州");
    EXPECT_EQ(payment->totalPriceLB()->text(), "¥99.00");
}

// The demo's unpaid order, paid through its pay button: back from the
// result the service answers it paid, so it shows itself paid and offers no
// second payment.
TEST_F(MallOrderTest, TheOrderPaysOnceAndThenShowsItselfPaidWithoutItsPayButton)
{
    auto order = open<ZQShangeChengNoVC>("201612110004");
    payWithUnionPay(*order, "success");
    EXPECT_EQ(order->orderStatusLB()->text(), " 已付款 ");
    EXPECT_EQ(order->orderStatusLB()->textColor(), ui::Color::rgb(137, 202, 158));
    EXPECT_FALSE(app.isShowing("去付款"));
    EXPECT_EQ(order->nameLB()->text(), "精致洗车");
    // setPayAction is called directly, as the button would call it. The order staying on top shows
    // that a paid order opens no second payment.
    order->setPayAction();
    app.settle();
    EXPECT_EQ(app.topScreen(), order.get());
    // Paying made exactly one request to safe/order/go, carrying the order's unite pay ID.
    const auto records = app.requestsTo("safe/order/go");
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].field("UnitePayID"), "UP201612110004");
}

// A payment that did not go through leaves the order awaiting it: its pay
// button comes back once the service has said so again.
TEST_F(MallOrderTest, AnOrderStillUnpaidAfterAPaymentResultOffersItsPaymentAgain)
{
    const std::string unpaid =
        R"({"flag":1,"msg":"","data":{"Status":"3","Type":"2","OakPrice":"50","UnitePayID":"UP-SC-UNPAID",)"
        R"("InsuranceCity":"宁波","OakProduct":{"Name":"轮胎检测","Price":"50"}}})";
    app.answer(kShowPath, unpaid);
    auto order = open<ZQShangeChengNoVC>("SC-UNPAID");
    // After paying, the lookup is answered with the same unpaid order again, as a service untold
    // of any payment would answer.
    app.answerRaw(kShowPath, {200, "application/json; charset=utf-8", unpaid, 300});
    // "cancel" skips the notice, so the service still answers Status "3".
    payWithUnionPay(*order, "cancel");
    EXPECT_EQ(order->orderStatusLB()->text(), " 待付款 ");
    EXPECT_TRUE(app.isShowing("去付款"));
    app.tap("去付款");
    app.settle();
    EXPECT_NE(dynamic_cast<ZQOrderConfirmVC*>(app.topScreen()), nullptr) << app.describe();
}

// Only an order the service says awaits payment shows the pay button, and
// only once it has said so; another state shows in the state label.
TEST_F(MallOrderTest, ThePayButtonWaitsForTheServiceToSayTheOrderAwaitsPayment)
{
    // Each case pairs a status with whether the pay button shows and with the state label's text
    // and colour. An unknown status such as "9" reads as awaiting payment but offers no button.
    struct Case {
        const char* status;
        bool payButton;
        const char* state;
        ui::Color color;
    };
    for (const Case c :
         {Case{"3", true, " 待付款 ", kOrange}, Case{"4", false, " 已付款 ", ui::Color::rgb(137, 202, 158)},
          Case{"5", false, " 订单取消 ", ui::Color::rgb(199, 199, 199)}, Case{"9", false, " 待付款 ", kOrange}}) {
        SCOPED_TRACE(c.status);
        app.answerRaw(kShowPath, {200, "application/json; charset=utf-8",
                                  std::string(R"({"flag":1,"msg":"","data":{"Type":"2","OakPrice":"50","Status":")") +
                                      c.status + R"("}})",
                                  300});
        auto order = std::make_shared<ZQShangeChengNoVC>();
        order->setSafeOrderID("SC-STATE");
        app.open(order);
        // Until the lookup answers, no pay button is shown, whatever the status.
        EXPECT_FALSE(app.isShowing("去付款"));
        app.waitForAnswers();
        app.settle();
        EXPECT_EQ(app.isShowing("去付款"), c.payButton);
        EXPECT_EQ(order->orderStatusLB()->text(), c.state);
        EXPECT_EQ(order->orderStatusLB()->textColor(), c.color);
        // Calling setPayAction directly opens the payment only when the button would have been
        // offered. The top screen changing is what tells.
        order->setPayAction();
        app.settle();
        EXPECT_EQ(app.topScreen() != order.get(), c.payButton);
        // Popping back to the root makes each case start from the same stack.
        app.topNavigation()->popToRootViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(MallOrderTest, ARefusedOrFailedLookupKeepsTheLayoutsTexts)
{
    // With flag 0, the message is toasted and the data is ignored, even though it carries a price.
    // The labels keep their layout texts, such as " 规格 ", and no spinner is left up.
    app.answer(kShowPath, R"({"flag":0,"msg":"订单不存在","data":{"OakPrice":"99"}})");
    auto refused = open<ZQShangeChengNoVC>("SC-GONE");
    EXPECT_EQ(app.toastTexts(), Strings{"订单不存在"});
    EXPECT_EQ(refused->totalPriceLB()->text(), "");
    EXPECT_EQ(refused->textLB()->text(), " 规格 ");
    EXPECT_TRUE(app.spinnerTexts().empty());
    // Nothing to pay without the order.
    EXPECT_FALSE(app.isShowing("去付款"));
    refused->setPayAction();
    app.settle();
    EXPECT_EQ(app.topScreen(), refused.get());
    // The clock runs past the toast, so the next toast check sees only its own text.
    app.advance(2500);

    // An HTTP 500 gets the generic failure toast rather than any message from the body.
    app.answerRaw(kShowPath, {500, "text/plain", "down", 0});
    auto failed = open<ZQshangchengOrderVC>("SC-DOWN");
    EXPECT_EQ(app.toastTexts(), Strings{"请求失败..."});
    EXPECT_EQ(failed->totalPriceLB()->text(), "");
    app.advance(2500);
}

TEST_F(MallOrderTest, ThePaidOrderShowsTheCodeWithItsExpiryAndState)
{
    // Left unscripted, the lookup answers the fixture service's paid order 201612090006, with one
    // 399.00 service in 杭州.
    auto order = open<ZQshangchengOrderVC>("201612090006");
    EXPECT_EQ(app.topNavigation()->navigationBar().titleText(), "订单详情");
    EXPECT_EQ(order->orderStatusLB()->text(), " 已付款 ");
    EXPECT_EQ(order->totalPriceLB()->text(), "¥399.00");
    EXPECT_EQ(order->cityNameLB()->text(), "杭州");
    EXPECT_EQ(order->nameLB()->text(), "小保养套餐");
    EXPECT_EQ(order->priceLB()->text(), "¥399.00/年");
    EXPECT_EQ(order->propertyNameLB()->text(), " 全合成机油 ");
    expectFramed(*order->propertyNameLB(), 4);
    EXPECT_EQ(order->duihuamaNumLB()->text(), "TW8H3K2M");
    // The time is cut off, but the blank before it stays.
    EXPECT_EQ(order->instimeLB()->text(), "兑换有效期至:2017-12-09 ");
    EXPECT_EQ(order->duihuanStatusLB()->text(), " 兑换凭证 ");
    expectFramed(*order->duihuanStatusLB(), 4);
}

TEST_F(MallOrderTest, TheCodesStateSetsItsPictureAndLabel)
{
    struct Case {
        const char* status;
        const char* picture; // "" keeps the layout's none
        ui::Color label;
    };
    // Status "0" and "1" each set a stamp picture. "2" leaves the layout without one and keeps the
    // orange label.
    for (const Case c : {Case{"0", "weiduihun", kOrange}, Case{"1", "yiduihuan", kGrey}, Case{"2", "", kOrange}}) {
        auto order = openPaid(paidOrder(service(c.status)));
        const auto picture = order->duihuanImg()->image();
        // A missing picture is compared as "", matching the "2" case.
        EXPECT_EQ(picture ? picture->name() : "", c.picture) << c.status;
        EXPECT_EQ(order->duihuanStatusLB()->textColor(), c.label) << c.status;
        EXPECT_EQ(order->duihuanStatusLB()->layer().borderColor(), c.label) << c.status;
        // Going back after each case lets the next one open a fresh paid screen.
        app.tapBack();
        app.settle();
    }
}

TEST_F(MallOrderTest, TheExpiryShowsTheDateAndTheBlankAfterIt)
{
    struct Case {
        const char* expireTime;
        const char* shown;
    };
    // An expiry with a time shows the date and the blank after it. A bare date, or "", shows just
    // as it came.
    for (const Case c : {Case{"2017-12-09 18:45:00", "兑换有效期至:2017-12-09 "},
                         Case{"2017-12-09", "兑换有效期至:2017-12-09"}, Case{"", "兑换有效期至:"}}) {
        auto order = openPaid(paidOrder(service("0", c.expireTime)));
        EXPECT_EQ(order->instimeLB()->text(), c.shown) << c.expireTime;
        app.tapBack();
        app.settle();
    }
}

TEST_F(MallOrderTest, APaidOrderWithoutServicesShowsOnlyItsTotalAndCityAndSharesNothing)
{
    // With no services, only the order's own total and city are filled. The code stays empty and
    // the share button shows no panel.
    auto order = openPaid(paidOrder(""));
    EXPECT_EQ(order->totalPriceLB()->text(), "¥399.00");
    EXPECT_EQ(order->cityNameLB()->text(), "宁波");
    EXPECT_EQ(order->duihuamaNumLB()->text(), "");
    app.tap("分享兑换码");
    app.settle();
    EXPECT_FALSE(order->sharePanel().isShown());
}

TEST_F(MallOrderTest, OnlyACodeNotYetRedeemedIsShared)
{
    // A redeemed code ("1") and a code in state "2" both leave the share panel down.
    for (const char* status : {"1", "2"}) {
        auto order = openPaid(paidOrder(service(status)));
        app.tap("分享兑换码");
        app.settle();
        EXPECT_FALSE(order->sharePanel().isShown()) << status;
        app.tapBack();
        app.settle();
    }
}

TEST_F(MallOrderTest, TheCodeGoesToAWeChatChatQQAndATextMessage)
{
    // The rules address is the web host followed by "#/convert".
    const std::string rules = core::Settings::current().webHost + "#/convert";
    const std::string help = "。如需帮助，请拨打" + core::Settings::current().servicePhone;
    const std::string stem = "小保养套餐 ¥399元/年的兑换码是TW8H3K2M,服务内容是代办车辆维修、购险、事故理赔，"
                             "请到途沃驾伴app上兑换该服务。如需查看兑换码使用流程，请前往";
    auto order = openPaid(paidOrder(service("0")));
    app.tap("分享兑换码");
    app.settle();
    ASSERT_TRUE(order->sharePanel().isShown());
    // weixinCount holds only the stem. count() adds the bare web host and the help line, without
    // "#/convert".
    EXPECT_EQ(order->weixinCount(), stem);
    EXPECT_EQ(order->count(), stem + core::Settings::current().webHost + help);
    // The view tagged 204 in the share panel stays hidden, so only the three channels tried here
    // are offered.
    EXPECT_TRUE(order->sharePanel().shareView()->viewWithTag(204)->isHidden());

    app.tap("微信好友");
    app.settle();
    const auto* chat = sdk::WeChatClient::shared()->calls().last("sendText");
    ASSERT_NE(chat, nullptr);
    // WeChat is sent the stem with the rules address and the help line, not weixinCount as it
    // stands. The second argument is 0.
    EXPECT_EQ(chat->args[0], core::Value(stem + rules + help));
    EXPECT_EQ(chat->args[1], core::Value(0));
    EXPECT_FALSE(order->sharePanel().isShown());

    app.tap("分享兑换码");
    app.settle();
    app.tap("QQ好友");
    app.settle();
    const auto* qq = sdk::QQClient::shared()->calls().last("sendTextToQQ");
    ASSERT_NE(qq, nullptr);
    // QQ is sent count() as it stands, so its address lacks "#/convert". No alert follows.
    EXPECT_EQ(qq->args[0], core::Value(order->count()));
    EXPECT_EQ(app.alert(), nullptr);

    app.tap("分享兑换码");
    app.settle();
    app.tap("短信");
    app.settle();
    auto composer = sdk::MessageComposer::shared();
    ASSERT_TRUE(composer->isPresented());
    EXPECT_EQ(composer->body(), stem + rules + help);
    EXPECT_TRUE(composer->recipients().empty());
    // The panel stays up while the message composer is open. It lowers only once the composer
    // reports a result, here with a success toast.
    EXPECT_TRUE(order->sharePanel().isShown());
    composer->finish(sdk::MessageComposer::Result::Sent);
    app.settle();
    EXPECT_EQ(app.toastTexts(), Strings{"发送成功"});
    EXPECT_FALSE(order->sharePanel().isShown());
    app.advance(2500);
}

// The dimmed background closes the panel without sending anything.
TEST_F(MallOrderTest, ATapOnTheDimmedScreenClosesTheSharePanel)
{
    auto order = openPaid(paidOrder(service("0")));
    app.tap("分享兑换码");
    app.settle();
    app.tapBackground();
    app.settle();
    EXPECT_FALSE(order->sharePanel().isShown());
    EXPECT_EQ(sdk::WeChatClient::shared()->calls().count("sendText"), 0U);
}

TEST_F(MallOrderTest, TheRulesButtonOpensTheCodesRulesPage)
{
    // The rules button works for a redeemed code as well.
    openPaid(paidOrder(service("1")));
    app.tap("兑换码使用规则");
    app.settle();
    auto* rules = dynamic_cast<ZQWebViewCtrl*>(app.topScreen());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->url(), core::Settings::current().webHost + "#/convert");
    EXPECT_EQ(rules->title(), "兑换码使用规则");
    EXPECT_TRUE(rules->hidesBottomBarWhenPushed);
    // Waiting lets the rules page's own requests finish inside the test.
    app.waitForAnswers();
}

TEST_F(MallOrderTest, BackPopsAPushedOrderAndClosesOneOpenedFromANotification)
{
    struct Case {
        const char* answer;
        const char* screen;
    };
    // A push of type 2 is routed by the looked-up status: "3" presents the unpaid screen and "4"
    // the paid one. In both cases the bar's left button dismisses the presented screen.
    for (const Case c : {Case{R"({"Status":"3","Type":"2","OakProduct":{"Name":"精致洗车"}})", "ZQShangeChengNoVC"},
                         Case{R"({"Status":"4","Type":"2"})", "ZQshangchengOrderVC"}}) {
        app.answer(kShowPath, std::string(R"({"flag":1,"msg":"","data":)") + c.answer + "}");
        app.receivePush(apptest::json(R"({"type":2,"value":"SC-PUSHED"})"));
        app.waitForAnswers();
        app.settle();
        ASSERT_NE(app.presented(), nullptr) << c.screen;
        EXPECT_EQ(app.topScreen()->className(), c.screen);
        app.tapBarLeft();
        app.settle();
        EXPECT_EQ(app.presented(), nullptr) << c.screen;
    }

    // An order pushed onto the stack, rather than presented, goes back by popping to the screen it
    // came from.
    auto* root = app.topScreen();
    open<ZQshangchengOrderVC>("201612090006");
    app.tapBarLeft();
    app.settle();
    EXPECT_EQ(app.topScreen(), root);
}

TEST_F(MallOrderTest, TheRightButtonCallsCustomerService)
{
    open<ZQShangeChengNoVC>("201612110004");
    // The right bar button opens a tel: address for the service phone from the settings.
    app.tap(app.findByName("callNumber"));
    EXPECT_EQ(ui::Application::shared().openedURLs(), Strings{"tel:" + core::Settings::current().servicePhone});
}

} // namespace
