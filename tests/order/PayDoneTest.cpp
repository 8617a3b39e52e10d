// The payment result: its texts paid and not paid, the award the service
// grants for the payment, the way to the paid order or back to pay again,
// the back past the payment screen (and the bank page), and the call to
// customer service.

#include "mall/ZQActiviesVC.h"
#include "mall/ZQshangchengOrderVC.h"
#include "order/ZQOrderFinishDetailVC.h"
#include "order/ZQOrderListVC.h"
#include "order/ZQPayDoneVC.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "shell/ZQViewController.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The order and pay ids the results are opened with. Tests check they reach the draw-right request
// and the pages opened next.
constexpr const char* kDoneOrderID = "201612140001";
constexpr const char* kDonePayID = "UP201612140001";
// An answer that grants the award: ShowActivity "1" with a page address and the button text.
constexpr const char* kAward = R"({"flag":1,"msg":"","data":{"ShowActivity":"1",)"
                               R"("ActivityUrl":"http://127.0.0.1:8080/active/award","ActivityText":"领取加油卡"}})";

// A member's payment result, the award as the demo service answers it
// (chosen by the order's pay id).
class PayDoneScreenTest : public testing::Test {
protected:
    // Login is needed because the draw-right request carries the session token.
    void SetUp() override { app.startLoggedIn(); }

    // The result of an insurance payment, as the payment screen opens it.
    std::shared_ptr<ZQPayDoneVC> openResult(bool paid, const std::string& orderID = kDoneOrderID,
                                            const std::string& payID = kDonePayID)
    {
        // Sets the fields the payment screen sets before opening a result. `waitForAnswers` lets
        // the draw-right request finish, so the award button is already decided on return.
        auto done = std::make_shared<ZQPayDoneVC>();
        done->payOK = paid;
        done->orderID = orderID;
        done->isOrderPay = true;
        done->UnitePayID = payID;
        app.open(done);
        app.waitForAnswers();
        return done;
    }

    apptest::AppSession app;
};

// No award granted unless a test says otherwise.
class PayDoneTest : public PayDoneScreenTest {
protected:
    // The base `SetUp` logs in first. The no-award answer registered next can be replaced by a
    // test that calls `answer` again, as `AGrantedAwardOpensTheActivityPage` does.
    void SetUp() override
    {
        PayDoneScreenTest::SetUp();
        app.answer("safe/order/draw-right", R"({"flag":1,"msg":"","data":{"ShowActivity":"0"}})");
    }

    // A plain screen standing for one in the way to the payment.
    std::shared_ptr<ZQViewController> openScreen(const std::string& title)
    {
        // Opens a plain titled screen so that back navigation has a known screen to land on.
        auto screen = std::make_shared<ZQViewController>();
        screen->setTitle(title);
        app.open(screen);
        return screen;
    }
};

TEST_F(PayDoneTest, SaysWhetherThePaymentSucceeded)
{
    struct Case {
        bool paid;
        std::string orderID;
        const char* title;
        const char* sentence;
        const char* button;
    };
    // A paid result with an id offers the order detail, and one with an empty id offers only "返回".
    // A failed payment offers "重新支付" regardless of the id.
    for (const Case& c : {Case{true, kDoneOrderID, "支付成功", "恭喜,支付成功!", "去查看订单详情"},
                          Case{true, "", "支付成功", "恭喜,支付成功!", "返回"},
                          Case{false, kDoneOrderID, "支付失败", "付款没有成功!", "重新支付"}}) {
        auto done = openResult(c.paid, c.orderID);
        EXPECT_EQ(done->title(), c.title);
        EXPECT_EQ(done->label()->text(), c.sentence);
        EXPECT_EQ(done->btn()->currentTitle(), c.button);
        app.tapBack();
        app.settle();
    }
}

TEST_F(PayDoneTest, AGrantedAwardOpensTheActivityPage)
{
    app.answer("safe/order/draw-right", kAward);
    auto done = openResult(true);
    // Exactly one draw-right request is sent. It carries the token, the result's `UnitePayID` and
    // New "1".
    const auto requests = app.requestsTo("safe/order/draw-right");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(requests[0].field("UnitePayID"), kDonePayID);
    EXPECT_EQ(requests[0].field("New"), "1");
    EXPECT_EQ(done->awardBtn()->backgroundColor(), ui::Color::rgb(235, 91, 38));

    app.tap("领取加油卡");
    app.settle();
    auto* activity = dynamic_cast<ZQActiviesVC*>(app.topScreen());
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->webString(), "http://127.0.0.1:8080/active/award");
    EXPECT_EQ(activity->orderID(), kDoneOrderID);
    // The page it opens tries to load.
    app.waitForAnswers();
}

TEST_F(PayDoneTest, NoAwardHidesTheAwardButton)
{
    // ShowActivity "0", a missing ShowActivity and a non-numeric one all leave the award button
    // hidden and disabled.
    for (const char* answer : {R"({"flag":1,"msg":"","data":{"ShowActivity":"0"}})", R"({"flag":1,"msg":"","data":{}})",
                               R"({"flag":1,"msg":"","data":{"ShowActivity":"活动"}})"}) {
        app.answer("safe/order/draw-right", answer);
        auto done = openResult(true);
        EXPECT_TRUE(done->awardBtn()->isHidden()) << answer;
        EXPECT_FALSE(done->awardBtn()->isEnabled()) << answer;
        app.tapBack();
        app.settle();
    }
}

TEST_F(PayDoneTest, AMallPaymentAsksForNoAwardShowsNoAwardButtonAndOpensThePaidMallOrder)
{
    auto done = std::make_shared<ZQPayDoneVC>();
    done->payOK = true;
    done->orderID = kDoneOrderID;
    done->isStore = true;
    app.open(done);
    // A store payment (`isStore`, not `isOrderPay`) sends no draw-right request at all. Its
    // "去查看订单详情" opens the mall order with the same id.
    EXPECT_TRUE(app.requestsTo("safe/order/draw-right").empty());
    // Nothing was asked for, so there is nothing to claim.
    EXPECT_FALSE(app.isShowing("领取奖励"));
    EXPECT_FALSE(done->awardBtn()->isEnabled());

    app.tap("去查看订单详情");
    app.settle();
    app.waitForAnswers();
    app.settle();
    auto* mallOrder = dynamic_cast<ZQshangchengOrderVC*>(app.topScreen());
    ASSERT_NE(mallOrder, nullptr);
    EXPECT_EQ(mallOrder->safeOrderID(), kDoneOrderID);
}

TEST_F(PayDoneTest, APaidInsuranceOrderOpensItsPaidDetail)
{
    openResult(true);
    app.tap("去查看订单详情");
    app.settle();
    app.waitForAnswers();
    auto* detail = dynamic_cast<ZQOrderFinishDetailVC*>(app.topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->safeOrderID(), kDoneOrderID);
    // The detail is marked as opened from a payment result, which `PaidOrderAfterPayment` relies
    // on for its back behaviour.
    EXPECT_TRUE(detail->isPayDoneVC);
    // The paid order asks for itself; let what it says go.
    app.advance(2500);
}

TEST_F(PayDoneTest, TheOrderListIdOpensTheOrderList)
{
    // `kOrderListID` as the order id makes the result button open the order list instead of one
    // order.
    openResult(true, ZQPayDoneVC::kOrderListID);
    app.tap("去查看订单详情");
    app.settle();
    app.waitForAnswers();
    EXPECT_NE(dynamic_cast<ZQOrderListVC*>(app.topScreen()), nullptr);
    // The order list asks for its first page.
    app.waitForAnswers();
}

TEST_F(PayDoneTest, AFailedPaymentGoesBackToThePaymentScreenByButtonOrBack)
{
    // A failed result returns to the payment screen by either the "重新支付" button or back.
    for (const bool byButton : {true, false}) {
        auto payment = openScreen("确认订单");
        openResult(false);
        if (byButton) {
            app.tap("重新支付");
        } else {
            app.tapBack();
        }
        app.settle();
        EXPECT_EQ(app.topScreen(), payment.get()) << byButton;
    }
}

TEST_F(PayDoneTest, BackFromAPaidResultReturnsToTheScreenThatOpenedThePayment)
{
    struct Case {
        bool fromBankPage;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        auto detail = openScreen("订单详情");
        openScreen("确认订单");
        if (c.fromBankPage) {
            openScreen("招行支付");
        }
        auto done = std::make_shared<ZQPayDoneVC>();
        done->payOK = true;
        done->orderID = kDoneOrderID;
        done->isOrderPay = true;
        // With `fromZhPay` set, back also skips the extra bank payment page. In both cases it
        // lands on the screen that opened the payment.
        done->fromZhPay = c.fromBankPage;
        app.open(done);
        app.waitForAnswers();
        app.tapBack();
        app.settle();
        EXPECT_EQ(app.topScreen(), detail.get()) << c.fromBankPage;
    }
}

TEST_F(PayDoneTest, BackNeverGoesBeforeTheStartOfTheStack)
{
    auto done = std::make_shared<ZQPayDoneVC>();
    done->payOK = true;
    // With nothing below the result, back leaves the stack at one screen instead of popping past
    // its start.
    done->fromZhPay = true;
    app.open(done);
    app.waitForAnswers();
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.stack().size(), 1u);
}

TEST_F(PayDoneTest, ThePhoneButtonCallsCustomerServiceAfterAsking)
{
    openResult(true);
    // The phone button first asks in an alert; the tel URL is opened only after "确定".
    app.tap(app.findByName("callNumber"));
    ASSERT_NE(app.alert(), nullptr);
    EXPECT_EQ(app.alert()->message(), "是否拨打400-000-0000");
    app.tapAlertButton("确定");
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), "tel://400-000-0000");
}

using PayDoneAwardTest = PayDoneScreenTest;

TEST_F(PayDoneAwardTest, NoAwardButtonUnlessAnAwardWithAPageArrives)
{
    struct Case {
        const char* payID;
        std::vector<std::string> toasts;
    };
    // This fixture registers no draw-right answer, so the demo service answers by pay id. A
    // refusal toasts the service's msg, an unreadable answer toasts the generic failure, and
    // ShowActivity "2" or "1" without a page address toast nothing. None of them enables the award
    // button.
    const Case cases[] = {
        {"UP-AWARD-REFUSED", {"活动已结束"}}, // the service refuses
        {"UP-AWARD-BROKEN", {"请求失败..."}}, // the answer cannot be read
        {"UP-AWARD-PENDING", {}},             // ShowActivity "2"
        {"UP-AWARD-NO-PAGE", {}},             // ShowActivity "1" without an address
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payID);
        auto done = openResult(true, kDoneOrderID, c.payID);
        ASSERT_EQ(app.requestsTo("safe/order/draw-right").back().field("UnitePayID"), c.payID);
        EXPECT_EQ(app.toastTexts(), c.toasts);
        EXPECT_FALSE(app.isShowing("领取奖励")) << app.describe();
        EXPECT_FALSE(app.isShowing("支付有礼,抽取加油卡")) << app.describe();
        EXPECT_FALSE(done->awardBtn()->isEnabled());
        // Lets any toast expire before back, so the next case's toasts are read on their own.
        app.advance(2500);
        app.tapBack();
        app.settle();
    }
}

TEST_F(PayDoneAwardTest, AnAwardWithAPageShowsItsButtonWhichOpensThePage)
{
    // The default pay id gets an award with a page from the demo service. The button is enabled,
    // orange and titled with the service's text.
    auto done = openResult(true);
    EXPECT_TRUE(app.toastTexts().empty());
    EXPECT_TRUE(done->awardBtn()->isEnabled());
    EXPECT_EQ(done->awardBtn()->backgroundColor(), ui::Color::rgb(235, 91, 38));

    app.tap("支付有礼,抽取加油卡");
    app.settle();
    auto* activity = dynamic_cast<ZQActiviesVC*>(app.topScreen());
    ASSERT_NE(activity, nullptr) << app.describe();
    EXPECT_EQ(activity->webString(), app.service().baseURL() + "activity.html");
    EXPECT_EQ(activity->orderID(), kDoneOrderID);
    app.waitForAnswers();
    // Checks that the activity page really loads the service's activity.html, not just that it
    // holds the address.
    EXPECT_EQ(activity->webView()->request().url, app.service().baseURL() + "activity.html");
}

} // namespace
