// Paying an insurance order by joining the membership offer, "确认订单", as
// the order detail opens it: the offer's title, price and services, the
// total paid with or without the offer's price cut, the pay method chosen by its
// row, the amount paid, and the pay button waiting for the offer.

#include "mall/ZQWebViewCtrl.h"
#include "order/ZQBaoXianHeaderVC.h"
#include "order/ZQOrderPayCell.h"
#include "order/ZQPayActivityCell.h"
#include "order/ZQPayActivityVC.h"
#include "order/ZQPayDoneVC.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/ui/TableView.h"
#include "tests/support/AppSession.h"
#include "tests/support/ThrowawayKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The offer request's path, and the order and pay ids that order() sets and the pay checks expect
// back.
constexpr const char* kOfferPath = "safe/order/order-oak-show";
constexpr const char* kMembershipOrderID = "201612120003";
constexpr const char* kMembershipPayID = "UP201612120003";

std::string offer(const std::string& cutMoney, const std::string& services = "[]")
{
    return R"({"flag":1,"msg":"","data":{"Title":"佩柯洛年度会员","Price":"300","CutMoney":")" + cutMoney +
           R"(","OakGroup":)" + services + "}}";
}

class MembershipPaymentTest : public testing::Test {
protected:
    void SetUp() override
    {
        app.setSettings({{"alipay_key_file", key.path()}, {"alipay_partner", "2088000000000001"}});
        app.startLoggedIn();
        app.answer("safe/order/go", R"({"flag":1,"msg":"","data":{"NotifyUrl":"http://pay.example.com/notify",)"
                                    R"("CorePayData":"201612150009"}})");
        // Each draw-right request gets this canned answer in advance.
        app.answer("safe/order/draw-right", R"({"flag":1,"msg":"","data":{"ShowActivity":"0"}})");
    }

    static std::shared_ptr<ZQOrderShowData> order(const char* price = "3890.00")
    {
        auto data = ZQOrderShowData::create();
        data->setSafeOrderID(core::Value(kMembershipOrderID));
        data->setUnitePayID(core::Value(kMembershipPayID));
        data->setPrice(core::Value(price));
        // The insured's name and the insurer become the subject and body of the Alipay order
        // string.
        data->setInsurancerName(core::Value("王五"));
        data->setInsuranceCompany(core::Value("澄湖车险"));
        data->setJoinStatus(core::Value("1"));
        return data;
    }

    // Opened by the order detail's membership offer, the offer answered.
    std::shared_ptr<ZQPayActivityVC> openOffer(const char* price = "3890.00")
    {
        auto screen = std::make_shared<ZQPayActivityVC>();
        // This id is what the offer request sends as SafeOrderID.
        screen->setSafeOrderID(kMembershipOrderID);
        screen->setData(order(price));
        app.open(screen);
        app.waitForAnswers();
        app.settle();
        return screen;
    }

    ui::TableView& table(ZQPayActivityVC& screen) { return *screen.huodonTableView(); }

    ZQPayActivityCell& service(ZQPayActivityVC& screen, int row)
    {
        // Scrolls before taking the cell; a cell that is no ZQPayActivityCell throws
        // std::bad_cast.
        app.scrollToRow({ZQPayActivityVC::kServiceSection, row});
        return dynamic_cast<ZQPayActivityCell&>(
            *table(screen).cellForRowAtIndexPath({ZQPayActivityVC::kServiceSection, row}));
    }

    // The total_fee of the order string handed to Alipay.
    std::string paidAmount(ZQPayActivityVC& screen)
    {
        const std::string order = screen.getOrderInfo();
        const std::string key = "&total_fee=\"";
        const auto at = order.find(key);
        // Takes the text between &total_fee=" and the next quote, e.g. ...&total_fee="3790.00"&...
        // gives 3790.00; without the key it gives "" rather than throwing.
        return at == std::string::npos
                   ? ""
                   : order.substr(at + key.size(), order.find('"', at + key.size()) - at - key.size());
    }

    void payBy(int row)
    {
        // Row 0 is Alipay, row 1 UnionPay, which sends Type "2", and row 2 the bank page.
        app.tapRow({ZQPayActivityVC::kPaySection, row});
        app.tap("立即支付");
        app.waitForAnswers();
        app.settle();
    }

    apptest::ThrowawayKey key;
    apptest::AppSession app;
};

// The total shown is the amount Alipay is asked for, whatever the offer's own price.
TEST_F(MembershipPaymentTest, TheTotalShownIsTheAmountPaidWithTheOffersCut)
{
    struct Case {
        const char* cutMoney;
        const char* total;
        bool badge;
        const char* paid;
    };
    for (const Case c : {Case{"1", "¥3790.00", true, "3790.00"}, Case{"0", "¥3890.00", false, "3890.00"},
                         Case{"2", "¥3890.00", false, "3890.00"}}) {
        SCOPED_TRACE(c.cutMoney);
        app.answer(kOfferPath, offer(c.cutMoney));
        auto screen = openOffer();
        EXPECT_EQ(screen->title(), "确认订单");
        const auto sent = app.requestsTo(kOfferPath).back();
        EXPECT_EQ(sent.field("SafeOrderID"), kMembershipOrderID);
        EXPECT_EQ(sent.field("Token"), apptest::AppSession::kToken);
        EXPECT_EQ(screen->titleLB()->text(), "佩柯洛年度会员");
        EXPECT_EQ(screen->priceLB()->text(), "¥300");
        EXPECT_EQ(screen->totalPriceLB()->text(), c.total);
        EXPECT_EQ(!screen->huodonImage()->isHidden(), c.badge);

        payBy(0);
        ASSERT_TRUE(sdk::AlipayClient::shared()->hasPendingPayment());
        // The amount paid follows the cut exactly as the total does, so what is shown and what is
        // charged never differ.
        EXPECT_EQ(paidAmount(*screen), c.paid);
        EXPECT_NE(screen->getOrderInfo().find("&out_trade_no=\"UP201612120003\"&subject=\"王五\"&body=\"澄湖车险\""),
                  std::string::npos);
        EXPECT_TRUE(sdk::AlipayClient::shared()->answer("6001"));
        app.settle();
        app.waitForAnswers();
        app.tapBack();
        app.settle();
        app.tapBack();
        app.settle();
    }
}

// A price that gives no amount to pay draws no total, and paying says so.
TEST_F(MembershipPaymentTest, APriceWithoutAnAmountToPayShowsNoTotalAndIsNotPaid)
{
    struct Case {
        const char* cutMoney;
        const char* price;
    };
    // inf, nan and 0 give nothing to pay even without a cut; 100 less the 100 cut seen above
    // leaves 0; 1e39 is beyond the largest float.
    for (const Case c : {Case{"0", "inf"}, Case{"0", "nan"}, Case{"0", "0"}, Case{"1", "100"}, Case{"1", "1e39"}}) {
        SCOPED_TRACE(std::string(c.cutMoney) + " " + c.price);
        app.answer(kOfferPath, offer(c.cutMoney));
        auto screen = openOffer(c.price);
        EXPECT_EQ(screen->totalPriceLB()->text(), "");
        payBy(0);
        // Each such case ends with the kBadAmount toast and no pay record request.
        EXPECT_EQ(app.toastTexts(), std::vector<std::string>{ZQOrderPayment::kBadAmount});
        EXPECT_TRUE(app.requestsTo("safe/order/go").empty());
        app.advance(2500);
        app.tapBack();
        app.settle();
    }
}

TEST_F(MembershipPaymentTest, TheServicesShowTheirFreeMarkAndRowsAsTallAsTheirDescription)
{
    const std::string longText(60, 'x');
    app.answer(kOfferPath, offer("0", R"([{"Title":"免费车险","Description":"一年交强险","IsFree":"1"},
        {"Title":"道路救援","Description":")" +
                                          longText + R"(","IsFree":"0"},
        {"Title":"代办年检","IsFree":"yes"}])"));
    auto screen = openOffer();
    ASSERT_EQ(table(*screen).numberOfRowsInSection(ZQPayActivityVC::kServiceSection), 3);
    EXPECT_EQ(service(*screen, 0).titleLB()->text(), "免费车险");
    EXPECT_EQ(service(*screen, 0).descriptionLB()->text(), "一年交强险");
    // Only "1" shows the free mark; "0" and the unexpected "yes" both hide it.
    EXPECT_FALSE(service(*screen, 0).zengLB()->isHidden());
    EXPECT_TRUE(service(*screen, 1).zengLB()->isHidden());
    EXPECT_TRUE(service(*screen, 2).zengLB()->isHidden());
    // 60 half-width characters of 8 points on lines of 345: two lines of 20 points.
    EXPECT_EQ(table(*screen).rectForRowAtIndexPath({0, 1}).height(), 40 + 48);
    EXPECT_EQ(table(*screen).rectForRowAtIndexPath({0, 0}).height(), 20 + 48);
    // A service without a description keeps only the 48-point base height.
    EXPECT_EQ(table(*screen).rectForRowAtIndexPath({0, 2}).height(), 48);
    // The service section's header has the 会员服务 name and no arrow.
    auto& header = dynamic_cast<ZQBaoXianHeaderVC&>(*table(*screen).headerViewForSection(0));
    EXPECT_EQ(header.nameLB()->text(), "会员服务");
    EXPECT_TRUE(header.jiantouImage()->isHidden());
}

TEST_F(MembershipPaymentTest, TheChosenPayRowIsTheOnlyTickAndTheMethodPaid)
{
    app.answer(kOfferPath, offer("0"));
    auto screen = openOffer();
    // -1 means no pay row chosen yet, so tapping pay only brings the toast.
    EXPECT_EQ(screen->xuanzhoType(), -1);
    app.tap("立即支付");
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"请选择支付方式！"});
    app.advance(2500);

    app.tapRow({ZQPayActivityVC::kPaySection, 0});
    // Row 0 was chosen first, then row 1; only the last choice is ticked and paid.
    payBy(1);
    EXPECT_EQ(screen->xuanzhoType(), 1);
    for (int row = 0; row < 3; ++row) {
        auto& cell = dynamic_cast<ZQOrderPayCell&>(*table(*screen).cellForRowAtIndexPath({1, row}));
        EXPECT_EQ(cell.xuanzheBtn()->isSelected(), row == 1) << row;
    }
    const auto records = app.requestsTo("safe/order/go");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("Type"), "2");
    EXPECT_EQ(records[0].field("UnitePayID"), kMembershipPayID);
    EXPECT_TRUE(sdk::UnionPayClient::shared()->answer("success"));
    app.settle();
    auto* done = dynamic_cast<ZQPayDoneVC*>(app.topScreen());
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->payOK);
    EXPECT_EQ(done->orderID, kMembershipOrderID);
    // A membership payment opens the result with isOrderPay set and the unite pay id, unlike the
    // mall's isStore result.
    EXPECT_TRUE(done->isOrderPay);
    EXPECT_EQ(done->UnitePayID, kMembershipPayID);
    app.waitForAnswers();
}

TEST_F(MembershipPaymentTest, TheBankPageGetsTheOrder)
{
    app.answer(kOfferPath, offer("0"));
    app.answer("safe/order/go", R"({"flag":1,"msg":"","data":{"NotifyUrl":"","CorePayData":")" +
                                    app.service().baseURL() + R"(web/links.html"}})");
    openOffer();
    payBy(2);
    app.waitForAnswers();
    auto* page = dynamic_cast<ZQWebViewCtrl*>(app.topScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->orderID(), kMembershipOrderID);
    EXPECT_TRUE(page->isOrderPay());
    EXPECT_EQ(page->UnitePayID(), kMembershipPayID);
}

// Paying before the offer has answered would pay without its cut.
TEST_F(MembershipPaymentTest, ThePayButtonWaitsForTheOffer)
{
    // The first offer request fails and the second succeeds with the cut, so the screen opens
    // without the offer.
    app.answerRawInTurn(kOfferPath, {{500, "text/plain", "down", 0}, {200, "application/json", offer("1"), 0}});
    auto screen = openOffer();
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"请求失败..."});
    app.advance(2500);
    EXPECT_EQ(table(*screen).numberOfRowsInSection(ZQPayActivityVC::kServiceSection), 0);

    app.tapRow({ZQPayActivityVC::kPaySection, 0});
    app.tap("立即支付");
    app.waitForAnswers();
    app.settle();
    // Tapping pay sent the offer request again and waited for it, so the payment carries the cut:
    // 3790.00, not 3890.00.
    EXPECT_EQ(app.requestsTo(kOfferPath).size(), 2u);
    EXPECT_EQ(screen->totalPriceLB()->text(), "¥3790.00");
    ASSERT_TRUE(sdk::AlipayClient::shared()->hasPendingPayment());
    EXPECT_EQ(paidAmount(*screen), "3790.00");
    EXPECT_TRUE(sdk::AlipayClient::shared()->answer("6001"));
    app.settle();
    app.waitForAnswers();
}

TEST_F(MembershipPaymentTest, ARefusedOfferShowsItsMessageAndPaysNothing)
{
    app.answer(kOfferPath, R"({"flag":0,"msg":"活动已结束","data":null})");
    auto screen = openOffer();
    // A refused offer shows its msg; tapping pay afterwards shows the message again and sends no
    // pay record.
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"活动已结束"});
    app.advance(2500);
    app.tapRow({ZQPayActivityVC::kPaySection, 0});
    app.tap("立即支付");
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"活动已结束"});
    EXPECT_TRUE(app.requestsTo("safe/order/go").empty());
    app.advance(2500);
}

} // namespace
