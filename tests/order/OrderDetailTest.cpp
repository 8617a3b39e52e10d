// The insurance-order detail as a member sees it: the state or the pay
// bar, the address, the insurer or the own package with its total, the
// order's data and gifts, the price-cut badge and the membership offer,
// and where its header, its gifts and its buttons lead.

#include "api/ZQUserInfoAD.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "order/ZQBaoXianHeaderVC.h"
#include "order/ZQInsuranceListVC.h"
#include "order/ZQOrderDetailCall.h"
#include "order/ZQOrderDetailVC.h"
#include "order/ZQOrderSureVC.h"
#include "order/ZQPayActivityVC.h"
#include "order/ZQPayDoneVC.h"
#include "platform/core/Settings.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQUtils.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Path of the order lookup. Every open() queues an answer for it, and requestsTo(kShowPath) counts
// how often the detail asked, for example two lookups when it comes back from a payment.
constexpr const char* kShowPath = "safe/order/show-order";
// Set on each detail before it opens, and expected back in the lookup request and on every screen
// the detail leads to.
constexpr const char* kOrderId = "201612140007";
// Compared exactly with label colours: the own package's first row and the price header's name
// must wear it.
const ui::Color kOrange = ui::Color::rgb(235, 91, 38);

// An order answer: the common fields, and the ones given.
std::string order(const std::string& more)
{
    // Builds a successful answer (flag 1) in state "3". Any extra fields go inside data, after the
    // Address object and behind a comma. For example, order(R"("JoinStatus":"1")") ends in
    // ...,"Mobile":"13900139000"},"JoinStatus":"1"}}. An empty `more` adds no comma, so the JSON
    // stays well formed.
    return R"({"flag":1,"msg":"","data":{"Status":"3","Type":"1","CarPlate":"浙A12345","InsuranceCity":"杭州",)"
           R"("InsurancerName":"张三","InsurancerMobile":"13800138000","InsurancerIdCard":"330102199001011235",)"
           R"("BussinessStartTime":"2027-01-01","SaliStartTime":"2027-01-02","InsuranceCompany":"松禾保险",)"
           R"("InsurancePrice":"3200.00","Address":{"Area":"浙江省杭州市西湖区","Addr":"文三路90号",)"
           R"("Receiver":"李四","Mobile":"13900139000"})" +
           (more.empty() ? "" : "," + more) + "}}";
}

// The same answer in another state (an answer naming no state as it is).
std::string inState(std::string answer, const std::string& status)
{
    // Only the first "Status":"3" is replaced. An answer without it, such as the refused lookup
    // further down, comes back unchanged. A status of "" yields "Status":"", an answer that names
    // no state.
    const std::string awaiting = R"("Status":"3")";
    if (const auto at = answer.find(awaiting); at != std::string::npos) {
        answer.replace(at, awaiting.size(), R"("Status":")" + status + R"(")");
    }
    return answer;
}

// Each test builds fresh detail screens on a logged-in session. Loops tap back and settle between
// cases so every case starts with the opener on top.
class OrderDetailTest : public testing::Test {
protected:
    // Logging in first is what makes every expected request carry apptest::AppSession::kToken.
    void SetUp() override { app.startLoggedIn(); }

    // The detail opened in the state `type`, which the service's answer agrees with.
    std::shared_ptr<ZQOrderDetailVC> open(const std::string& type, const std::string& answer)
    {
        // The answer is queued before the screen opens, and its state is forced to agree with
        // `type`. Tests that need the two to disagree call openAs directly.
        app.answer(kShowPath, inState(answer, type));
        return openAs(type);
    }

    // The detail opened in the state `type`, whatever the service answers.
    std::shared_ptr<ZQOrderDetailVC> openAs(const std::string& type)
    {
        // The type and the order id are set before app.open because the lookup is expected as soon
        // as the screen opens. waitForAnswers and then settle let the answer be drawn before any
        // assertion reads the screen.
        auto detail = std::make_shared<ZQOrderDetailVC>();
        detail->setType(type);
        detail->setSafeOrderID(kOrderId);
        app.open(detail);
        app.waitForAnswers();
        app.settle();
        return detail;
    }

    // The label and value of each row of a section, as shown.
    Pairs rows(ZQOrderDetailVC& detail, int section)
    {
        // Every row is scrolled to before its cell is read. A row whose cell is not a
        // ZQOrderDetailCall is recorded as a failure and skipped, so the result can be shorter
        // than the row count.
        Pairs shown;
        auto& table = *detail.tableView();
        for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
            EXPECT_TRUE(app.scrollToRow(table, {section, row}));
            auto* cell = dynamic_cast<ZQOrderDetailCall*>(table.cellForRowAtIndexPath({section, row}));
            if (!cell) {
                ADD_FAILURE() << "no row " << section << "/" << row;
                continue;
            }
            shown.emplace_back(cell->textLB()->text(), cell->detailLB()->text());
        }
        return shown;
    }

    // The header of the order section carries either the insurer with its price or the total.
    // Scrolling to that section's first row brings the header on screen before it is looked up.
    ZQBaoXianHeaderVC& priceHeader(ZQOrderDetailVC& detail)
    {
        auto& table = *detail.tableView();
        app.scrollToRow(table, {ZQOrderDetailVC::OrderSection, 0});
        auto* header = dynamic_cast<ZQBaoXianHeaderVC*>(table.headerViewForSection(ZQOrderDetailVC::OrderSection));
        EXPECT_NE(header, nullptr);
        return *header;
    }

    apptest::AppSession app;
};

// States 1 (review pending), 2 (review failed) and 5 (cancelled) all hide the pay bar and show a
// grey state label. Each case reopens the detail.
TEST_F(OrderDetailTest, AnOrderNotAwaitingPaymentShowsItsStateInPlaceOfThePayBar)
{
    struct Case {
        const char* type;
        const char* text;
        ui::Color color;
    };
    // The state texts keep their leading and trailing spaces, which are compared as shown.
    for (const Case c : {Case{"1", " 等待审核 ", ui::Color::rgb(199, 199, 199)},
                         Case{"2", " 审核失败 ", ui::Color::rgb(199, 199, 199)},
                         Case{"5", " 订单取消 ", ui::Color::rgb(199, 199, 199)}}) {
        auto detail = open(c.type, order(""));
        EXPECT_EQ(app.topNavigation()->navigationBar().titleText(), "订单详情");
        EXPECT_TRUE(detail->zifuView()->isHidden()) << c.type;
        EXPECT_EQ(detail->statusLB()->text(), c.text);
        EXPECT_EQ(detail->statusLB()->textColor(), c.color);
        // The table takes the pay bar's place, down to the bottom of the view.
        EXPECT_EQ(detail->tableView()->frame().y(), 50);
        EXPECT_EQ(detail->tableView()->frame().maxY(), detail->view()->bounds().height());
        app.tapBack();
        app.settle();
    }
    // One lookup per case, three in all. The first carries the order id and the token, and has no
    // "New" field at all.
    const auto asked = app.requestsTo(kShowPath);
    ASSERT_EQ(asked.size(), 3U);
    EXPECT_EQ(asked[0].field("SafeOrderID"), kOrderId);
    EXPECT_EQ(asked[0].field("Token"), apptest::AppSession::kToken);
    EXPECT_FALSE(asked[0].field("New").has_value());
}

// The opener's state may be stale (a row drawn before a payment): the
// detail's own answer decides whenever it names a known state.
TEST_F(OrderDetailTest, TheServicesStateHoldsOverTheOpeners)
{
    struct Case {
        const char* type;
        const char* status;
        bool payBar;
        const char* state;
    };
    // Each case pairs the opener's type with the state the service answers. Known states 3, 4 and
    // 5 win over the opener. An empty status ("3" answered "") and an unknown one ("2" answered
    // "9") leave the opener's state in force.
    for (const Case c :
         {Case{"3", "4", false, " 已付款 "}, Case{"3", "5", false, " 订单取消 "}, Case{"1", "3", true, " 待付款 "},
          Case{"3", "", true, " 待付款 "}, Case{"2", "9", false, " 审核失败 "}}) {
        SCOPED_TRACE(std::string(c.type) + " answered " + c.status);
        // The answer is queued directly rather than through open(), which would make it agree with
        // the opener. JoinStatus 1 gives the membership offer a reason to appear whenever the pay
        // bar does.
        app.answer(kShowPath, inState(order(R"("JoinStatus":"1")"), c.status));
        auto detail = openAs(c.type);
        EXPECT_EQ(detail->statusLB()->text(), c.state);
        EXPECT_EQ(!detail->zifuView()->isHidden(), c.payBar);
        // The pay button, the membership offer and the awaiting-payment text all follow the pay
        // bar. describe() prints the screen when one of them disagrees.
        EXPECT_EQ(app.isShowing("去付款"), c.payBar) << app.describe();
        EXPECT_EQ(app.isShowing("加入佩柯洛会员,免费获得车险"), c.payBar) << app.describe();
        EXPECT_EQ(app.isShowing(" 待付款 "), c.payBar) << app.describe();
        app.tapBack();
        app.settle();
    }
}

// In state 3 the pay bar shows. The address section joins area and street with no separator.
TEST_F(OrderDetailTest, TheAddressAndTheOrderDataFillTheirSections)
{
    auto detail = open("3", order(""));
    EXPECT_FALSE(detail->zifuView()->isHidden());
    EXPECT_TRUE(app.isShowing("李四"));
    EXPECT_TRUE(app.isShowing("13900139000"));
    EXPECT_TRUE(app.isShowing("浙江省杭州市西湖区文三路90号"));
    // The order rows come in this fixed order. With no Gift field the table has only two sections.
    EXPECT_EQ(rows(*detail, ZQOrderDetailVC::OrderSection), (Pairs{{"车牌号码", "浙A12345"},
                                                                   {"投保城市", "杭州"},
                                                                   {"被保人", "张三"},
                                                                   {"手机号", "13800138000"},
                                                                   {"身份证号", "330102199001011235"},
                                                                   {"商业险生效时间", "2027-01-01"},
                                                                   {"交强险生效时间", "2027-01-02"}}));
    EXPECT_EQ(detail->tableView()->numberOfSections(), 2);
}

TEST_F(OrderDetailTest, TheOwnPackageAddsItsRowsAndMakesTheTotalThePrice)
{
    struct Case {
        const char* oakPrice;
        bool ownPackage;
    };
    // Only OakPrice "300" counts as an own package here; "0", "0.5" and an empty price do not.
    // Every case sends the same total Price of 3500.00 against the insurer's price of 3200.00.
    for (const Case c : {Case{"0", false}, Case{"0.5", false}, Case{"", false}, Case{"300", true}}) {
        auto detail = open("3", order(R"("OakCompany":"途沃尊享包","OakPrice":")" + std::string(c.oakPrice) +
                                      R"(","Price":"3500.00")"));
        const auto shown = rows(*detail, ZQOrderDetailVC::OrderSection);
        auto& header = priceHeader(*detail);
        if (c.ownPackage) {
            // Nine rows: the insurer row with its price, the package row, then the seven order
            // rows. The header and the pay bar then show the total, 3500.00, rather than the
            // insurer's 3200.00.
            ASSERT_EQ(shown.size(), 9U);
            EXPECT_EQ(shown[0], (std::pair<std::string, std::string>{"松禾保险", "¥3200.00"}));
            EXPECT_EQ(shown[1], (std::pair<std::string, std::string>{"途沃尊享包", "¥300"}));
            EXPECT_EQ(shown[2].first, "车牌号码");
            EXPECT_EQ(header.nameLB()->text(), "合计");
            EXPECT_EQ(header.grayLB()->text(), "¥3500.00");
            EXPECT_EQ(detail->orderMoneyLB()->text(), "¥3500.00");
            auto* first = dynamic_cast<ZQOrderDetailCall*>(detail->tableView()->cellForRowAtIndexPath({1, 0}));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->detailLB()->textColor(), kOrange);
        } else {
            // Without a package there are only the seven order rows. The header names the insurer
            // with its own price, and the pay bar charges that price.
            EXPECT_EQ(shown.size(), 7U) << c.oakPrice;
            EXPECT_EQ(shown[0].first, "车牌号码");
            EXPECT_EQ(header.nameLB()->text(), "松禾保险");
            EXPECT_EQ(header.grayLB()->text(), "¥3200.00");
            EXPECT_EQ(detail->orderMoneyLB()->text(), "¥3200.00");
            auto* first = dynamic_cast<ZQOrderDetailCall*>(detail->tableView()->cellForRowAtIndexPath({1, 0}));
            ASSERT_NE(first, nullptr);
            EXPECT_NE(first->detailLB()->textColor(), kOrange);
        }
        // Whichever case applies, the header's name is orange and points right, with the downward
        // arrow hidden.
        EXPECT_EQ(header.nameLB()->textColor(), kOrange);
        EXPECT_FALSE(header.jiantouImage()->isHidden());
        EXPECT_TRUE(header.jiatouXiaImage()->isHidden());
        app.tapBack();
        app.settle();
    }
}

TEST_F(OrderDetailTest, ThePriceCutShowsItsBadge)
{
    struct Case {
        const char* field;
        bool shown;
    };
    // A zero, an empty or an absent CutMoney hides the badge; 1 and 100 show it. Type 1 is used so
    // the result does not depend on the pay bar.
    for (const Case c : {Case{R"("CutMoney":"0")", false}, Case{R"("CutMoney":"")", false}, Case{"", false},
                         Case{R"("CutMoney":"1")", true}, Case{R"("CutMoney":"100")", true}}) {
        auto detail = open("1", order(c.field));
        EXPECT_EQ(!detail->lijianImage()->isHidden(), c.shown) << c.field;
        app.tapBack();
        app.settle();
    }
}

TEST_F(OrderDetailTest, ThePayBarLeadsToTheConfirmationWithTheOrdersAnswer)
{
    // JoinStatus 0 creates no membership button, so the pay button is what the member reaches. The
    // confirmation receives the order id and the data the detail was answered with.
    auto detail = open("3", order(R"("JoinStatus":"0")"));
    EXPECT_EQ(detail->joinBtn(), nullptr);
    EXPECT_EQ(detail->orderMoneyLB()->text(), "¥3200.00");
    app.tap(*detail->confirmBtn());
    app.settle();
    auto* sure = dynamic_cast<ZQOrderSureVC*>(app.topScreen());
    ASSERT_NE(sure, nullptr);
    EXPECT_EQ(sure->title(), "确认订单");
    EXPECT_EQ(sure->safeOrderID(), kOrderId);
    EXPECT_EQ(sure->data()->InsurancerName().text(), "张三");
    EXPECT_EQ(sure->data()->InsurancePrice().text(), "3200.00");
}

TEST_F(OrderDetailTest, TheMembershipOfferLiesOverThePayBarAndLeadsToTheMembershipPayment)
{
    auto detail = open("3", order(R"("JoinStatus":"1")"));
    ASSERT_NE(detail->joinBtn(), nullptr);
    // The offer is a child of the pay bar, as wide as the screen and 50 points high, so it lies
    // over the pay bar.
    EXPECT_EQ(detail->joinBtn()->superview(), detail->zifuView());
    EXPECT_EQ(detail->joinBtn()->frame(), ui::Rect(0, 0, ZQUtils::GetScreeWidth(), 50));
    app.tap("加入佩柯洛会员,免费获得车险");
    app.settle();
    auto* join = dynamic_cast<ZQPayActivityVC*>(app.topScreen());
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->safeOrderID(), kOrderId);
    // The payment keeps its own copy of the order it pays.
    EXPECT_EQ(join->data()->InsurancerName().text(), "张三");
    EXPECT_EQ(join->data()->InsurancePrice().text(), "3200.00");
    // Lets the payment screen's own requests and its timed messages run out before the test ends.
    app.waitForAnswers();
    app.advance(2500);
}

TEST_F(OrderDetailTest, TheOfferIsNotSeenWithoutThePayBar)
{
    // State 1 hides the pay bar, so JoinStatus 1 alone never brings the offer into view.
    auto detail = open("1", order(R"("JoinStatus":"1")"));
    EXPECT_TRUE(detail->zifuView()->isHidden());
    EXPECT_FALSE(app.isShowing("加入佩柯洛会员,免费获得车险"));
}

TEST_F(OrderDetailTest, AGiftOpensItsProductInTheMembersCityStation)
{
    // The member's station must be set before opening. The gift tapped later reads it when it
    // builds the product screen.
    ZQUserInfoAD::defaultUserInfoAD().setUserCityID(core::Value("2"));
    auto detail = open("1", order(R"("Gift":[{"GiftName":"洗车券","Price":"120","ProductID":"31"},)"
                                  R"({"GiftName":"保养套餐","Price":"399","ProductID":"32"}])"));
    // A Gift list adds a third section. Its first row is the pack's heading, followed by one row
    // per gift, each with its price per year.
    ASSERT_EQ(detail->tableView()->numberOfSections(), 3);
    EXPECT_EQ(rows(*detail, ZQOrderDetailVC::GiftSection),
              (Pairs{{"途沃车险礼包", "买车险立即送"}, {"洗车券", "¥120/年"}, {"保养套餐", "¥399/年"}}));

    // The pack's own row and an order row open nothing.
    app.tapRow(*detail->tableView(), {ZQOrderDetailVC::GiftSection, 0});
    app.tapRow(*detail->tableView(), {ZQOrderDetailVC::OrderSection, 1});
    app.settle();
    EXPECT_EQ(app.topScreen(), detail.get());

    // Row 2 is the second gift, product 32. The product screen gets its data from an answer, which
    // is why waitForAnswers runs between the two settles.
    app.tapRow(*detail->tableView(), {ZQOrderDetailVC::GiftSection, 2});
    app.settle();
    app.waitForAnswers();
    app.settle();
    auto* product = dynamic_cast<ZQBuyServiceDetailVC*>(app.topScreen());
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->ProductID.text(), "32");
    EXPECT_EQ(product->cityStaionID.text(), "2");
    EXPECT_EQ(product->cityName.text(), "北京");
    EXPECT_TRUE(product->hidesBottomBarWhenPushed);
}

TEST_F(OrderDetailTest, AGiftOpensItsProductInHangzhouWithoutAStationAndUnnamedInAnotherOne)
{
    struct Case {
        core::Value station;
        const char* sent;
        const char* name;
    };
    // A null station and an empty one both fall back to station "1", named 杭州. Any other station
    // is sent as it is and left unnamed.
    for (const Case& c :
         {Case{core::Value(), "1", "杭州"}, Case{core::Value(""), "1", "杭州"}, Case{core::Value("9"), "9", ""}}) {
        ZQUserInfoAD::defaultUserInfoAD().setUserCityID(c.station);
        auto detail = open("1", order(R"("Gift":[{"GiftName":"洗车券","Price":"120","ProductID":"31"}])"));
        app.tapRow(*detail->tableView(), {ZQOrderDetailVC::GiftSection, 1});
        app.settle();
        app.waitForAnswers();
        app.settle();
        auto* product = dynamic_cast<ZQBuyServiceDetailVC*>(app.topScreen());
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->cityStaionID.text(), c.sent);
        EXPECT_EQ(product->cityName.text(), c.name);
        // Two backs: one past the product screen and one past the detail, so the next case opens
        // from the start.
        app.tapBack();
        app.settle();
        app.tapBack();
        app.settle();
    }
}

// The header opens the list for any state; state 2 is used here. The list is handed the same order
// id.
TEST_F(OrderDetailTest, ThePriceHeaderOpensTheOrdersInsuranceList)
{
    auto detail = open("2", order(""));
    app.tap(priceHeader(*detail));
    app.waitForAnswers();
    app.settle();
    auto* list = dynamic_cast<ZQInsuranceListVC*>(app.topScreen());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->safeOrderID(), kOrderId);
}

TEST_F(OrderDetailTest, ARefusedOrFailedLookupLeavesTheSectionsEmpty)
{
    // flag 0 makes the message a toast and drops the data: no order rows, no badge, no join
    // button, even though CutMoney and JoinStatus are given. This answer has no "Status":"3", so
    // inState passes it through unchanged.
    auto detail = open("3", R"({"flag":0,"msg":"订单不存在","data":{"JoinStatus":"1","CutMoney":"1"}})");
    EXPECT_EQ(app.toastTexts(), Strings{"订单不存在"});
    EXPECT_EQ(detail->tableView()->numberOfRowsInSection(ZQOrderDetailVC::OrderSection), 0);
    EXPECT_TRUE(detail->lijianImage()->isHidden());
    EXPECT_EQ(detail->joinBtn(), nullptr);
    EXPECT_TRUE(app.spinnerTexts().empty());
    // Lets the toast expire so the next screen's toast is the only one counted.
    app.advance(2500);
    app.tapBack();
    app.settle();

    // A server error with a plain-text body yields the generic failure toast and again no rows.
    // The screen is opened by hand because no settle is wanted before the check.
    app.answerRaw(kShowPath, {500, "text/plain", "down", 0});
    auto failed = std::make_shared<ZQOrderDetailVC>();
    failed->setType("1");
    failed->setSafeOrderID(kOrderId);
    app.open(failed);
    app.waitForAnswers();
    EXPECT_EQ(app.toastTexts(), Strings{"请求失败..."});
    EXPECT_EQ(failed->tableView()->numberOfRowsInSection(ZQOrderDetailVC::OrderSection), 0);
    app.advance(2500);
}

// What a payment has changed shows on the detail it came from: a paid
// order cannot be paid again from there.
TEST_F(OrderDetailTest, BackFromAPaymentResultTheDetailShowsTheStateTheServiceAnswersNow)
{
    struct Case {
        const char* result;
        const char* status;
        bool payBar;
        const char* state;
    };
    // Answers for the steps between the detail and the result screen. ShowActivity "0" keeps the
    // result screen on its own.
    app.answer("safe/order/go", R"({"flag":1,"msg":"","data":{"NotifyUrl":"","CorePayData":"201612141234567"}})");
    app.answer("safe/order/draw-right", R"({"flag":1,"msg":"","data":{"ShowActivity":"0"}})");
    // On "success" the service now answers state 4, and the detail must show it as paid. On
    // "cancel" it still answers state 3, so the pay bar returns. A null state skips the label
    // checks.
    for (const Case c : {Case{"success", "4", false, " 已付款 "}, Case{"cancel", "3", true, nullptr}}) {
        SCOPED_TRACE(c.result);
        const std::string answer = order(R"("UnitePayID":"UP201612140007","Price":"3200.00")");
        auto detail = open("3", answer);
        ASSERT_FALSE(detail->zifuView()->isHidden());
        // Queued before the pay button is tapped, so the lookup made when the detail shows again
        // receives the new state.
        app.answer(kShowPath, inState(answer, c.status));
        app.tap(*detail->confirmBtn());
        app.settle();
        // Picks row 1 of the confirmation's pay section and confirms. The payment client is then
        // answered with the case's result.
        app.tapRow(*dynamic_cast<ZQOrderSureVC&>(*app.topScreen()).tableView(), {ZQOrderSureVC::kPaySection, 1});
        app.tapBarItem("确认");
        app.waitForAnswers();
        app.settle();
        ASSERT_TRUE(sdk::UnionPayClient::shared()->answer(c.result));
        app.settle();
        app.waitForAnswers();
        ASSERT_NE(dynamic_cast<ZQPayDoneVC*>(app.topScreen()), nullptr);
        app.advance(2500);
        // Paid, back leads past the payment to the detail; not paid, to the payment first.
        while (app.topScreen() != detail.get() && app.tapBack()) {
            app.settle();
        }
        app.waitForAnswers();
        app.settle();
        ASSERT_EQ(app.topScreen(), detail.get());
        // Two lookups: the first opening and the one made on return. clearRequests at the end
        // resets this count for the next case.
        EXPECT_EQ(app.requestsTo(kShowPath).size(), 2U);
        EXPECT_EQ(detail->zifuView()->isHidden(), !c.payBar);
        EXPECT_EQ(app.isShowing("去付款"), c.payBar);
        if (c.state) {
            EXPECT_EQ(detail->statusLB()->text(), c.state);
            // The paid state wears green, and the table moves up as it does for the other states
            // without a pay bar.
            EXPECT_EQ(detail->statusLB()->textColor(), ui::Color::rgb(137, 202, 158));
            EXPECT_EQ(detail->tableView()->frame().y(), 50);
        }
        app.tapBack();
        app.settle();
        app.service().clearRequests();
    }
}

// Without the order's answer there is no amount to pay: the pay bar waits
// for it, and stays away when it does not come.
TEST_F(OrderDetailTest, AnOrderAwaitingPaymentShowsNoPayBarUntilTheServiceHasAnsweredIt)
{
    struct Case {
        fixture::Response answer;
        bool payBar;
    };
    const std::string json = "application/json; charset=utf-8";
    // Each answer arrives after 300 ms. Only the successful answer should bring the pay bar; the
    // refusal, with Price "0", and the server error keep it away.
    for (const Case& c : {Case{{200, json, order(""), 300}, true},
                          Case{{200, json, R"({"flag":0,"msg":"订单不存在","data":{"Price":"0"}})", 300}, false},
                          Case{{500, "text/plain", "down", 300}, false}}) {
        SCOPED_TRACE(c.answer.body);
        app.answerRaw(kShowPath, c.answer);
        auto detail = std::make_shared<ZQOrderDetailVC>();
        detail->setType("3");
        detail->setSafeOrderID(kOrderId);
        app.open(detail);
        // Checked right after opening, while the delayed answer is still on its way: no pay bar
        // and no pay button yet.
        EXPECT_TRUE(detail->zifuView()->isHidden());
        EXPECT_FALSE(app.isShowing("去付款"));
        app.waitForAnswers();
        app.settle();
        EXPECT_EQ(!detail->zifuView()->isHidden(), c.payBar);
        EXPECT_EQ(app.isShowing("去付款"), c.payBar);
        app.advance(2500);
        app.tapBack();
        app.settle();
    }
}

TEST_F(OrderDetailTest, TheRightButtonCallsCustomerService)
{
    open("1", order(""));
    // The navigation button named callNumber dials the service phone from the current settings as
    // a tel: URL.
    app.tap(app.findByName("callNumber"));
    EXPECT_EQ(ui::Application::shared().openedURLs(), Strings{"tel:" + core::Settings::current().servicePhone});
}

} // namespace
