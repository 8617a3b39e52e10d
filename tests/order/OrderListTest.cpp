// "我的订单" as a member uses it: three tabs, each paging on its own, the
// card of each kind of order, a swipe that deletes an order once the
// service accepts, and a tap that opens the screen the order's state and
// type call for.

#include "mall/ZQOrdershangchengCell.h"
#include "order/ZQOrderDetailVC.h"
#include "order/ZQOrderListCell.h"
#include "order/ZQOrderListHuodonCell.h"
#include "order/ZQOrderListVC.h"
#include "order/ZQPayDoneVC.h"
#include "platform/ui/AttributedString.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Each list request carries Page and OrderStatus; asked() reads them back.
constexpr const char* kListPath = "safe/order/list";
constexpr const char* kDeletePath = "safe/order/del-order";
// Compared exactly with the selected tab's border and background colours and with the state and
// tag colours.
const ui::Color kListOrange = ui::Color::rgb(235, 91, 38);

// One row of the list: its id, and the fields given.
std::string row(const std::string& id, const std::string& fields = R"("Status":"1","Type":"1")")
{
    return R"({"SafeOrderID":")" + id + R"(","BusinessID":"NO-)" + id + R"(",)" + fields + "}";
}

// Joins the rows with commas and sends Total as text. For example, page({row("1"), row("2")}, 3)
// lists two orders out of three, which leaves a further page to load.
std::string page(const Strings& rows, int total)
{
    std::string joined;
    for (const auto& one : rows) {
        joined += (joined.empty() ? "" : ",") + one;
    }
    return R"({"flag":1,"msg":"","data":{"List":[)" + joined + R"(],"Total":")" + std::to_string(total) + R"("}})";
}

// A successful JSON answer that arrives `delayMs` milliseconds late.
fixture::Response late(const std::string& body, int delayMs)
{
    return {200, "application/json; charset=utf-8", body, delayMs};
}

class OrderListTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    // The list is pushed with the bottom bar hidden, as the app opens it. The first page is
    // answered and drawn before the test goes on.
    void open(const std::string& firstPage)
    {
        app.answer(kListPath, firstPage);
        // Kept as a member so a test can push other screens over the list and check it again on
        // return.
        list->hidesBottomBarWhenPushed = true;
        app.open(list);
        app.waitForAnswers();
        app.settle();
    }

    ui::TableView& table() { return *list->myTableView(); }

    // The order numbers of the cards shown, in order.
    Strings numbers()
    {
        Strings shown;
        for (int at = 0; at < table().numberOfRowsInSection(0); at += 2) {
            app.scrollToRow(table(), {0, at});
            auto* cell = table().cellForRowAtIndexPath({0, at});
            if (auto* insurance = dynamic_cast<ZQOrderListCell*>(cell)) {
                shown.push_back(insurance->orderIdLB()->text());
            } else if (auto* mall = dynamic_cast<ZQOrdershangchengCell*>(cell)) {
                shown.push_back(mall->businessIDLB()->text());
            } else {
                shown.push_back("?");
            }
        }
        return shown;
    }

    // Order n is row 2n. The row is scrolled to first so that its cell exists when it is read.
    template <typename Cell>
    Cell& card(int order)
    {
        app.scrollToRow(table(), {0, order * 2});
        auto* cell = dynamic_cast<Cell*>(table().cellForRowAtIndexPath({0, order * 2}));
        EXPECT_NE(cell, nullptr) << "card " << order;
        return *cell;
    }

    // "Page/OrderStatus" of each list request, in order.
    Strings asked() const
    {
        Strings pages;
        for (const auto& request : app.requestsTo(kListPath)) {
            pages.push_back(request.field("Page").value_or("") + "/" + request.field("OrderStatus").value_or(""));
        }
        return pages;
    }

    apptest::AppSession app;
    std::shared_ptr<ZQOrderListVC> list = std::make_shared<ZQOrderListVC>();
};

TEST_F(OrderListTest, TheFirstVisitAsksForTheFirstPageOfAllOrdersAndShowsACardOfEachKind)
{
    open(page({row("1"), row("2", R"("Status":"3","Type":"1","IsActivity":"1")"),
               row("3", R"("Status":"3","Type":"2","Name":"精致洗车")")},
              3));
    const auto sent = app.requestsTo(kListPath);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(sent[0].field("Page"), "1");
    // "-1" asks for all orders; the completed tab is "0" and the obligation tab "1".
    EXPECT_EQ(sent[0].field("OrderStatus"), "-1");
    EXPECT_EQ(list->statusType(), "-1");
    EXPECT_EQ(app.topScreen()->title(), "我的订单");
    EXPECT_TRUE(list->totalBtn()->isSelected());
    EXPECT_EQ(list->completedBtn()->layer().borderColor(), kListOrange);

    // Three orders make six rows, a card and a spacer for each. IsActivity "1" gets the activity
    // card, and Type "2" gets the mall card.
    ASSERT_EQ(table().numberOfRowsInSection(0), 6);
    // card<ZQOrderListCell>(1) succeeds on the activity card, so ZQOrderListHuodonCell is a
    // ZQOrderListCell.
    EXPECT_EQ(card<ZQOrderListCell>(0).className(), "ZQOrderListCell");
    EXPECT_EQ(card<ZQOrderListCell>(1).className(), "ZQOrderListHuodonCell");
    EXPECT_EQ(card<ZQOrdershangchengCell>(2).nameLB()->text(), "精致洗车");
    // Spacer rows are 12 high; each card row takes its own class's height.
    EXPECT_EQ(list->heightForRowAtIndexPath(table(), {0, 1}), 12);
    EXPECT_EQ(list->heightForRowAtIndexPath(table(), {0, 0}), ZQOrderListCell::kHeight);
    EXPECT_EQ(list->heightForRowAtIndexPath(table(), {0, 2}), ZQOrderListHuodonCell::kHeight);
    EXPECT_EQ(list->heightForRowAtIndexPath(table(), {0, 4}), ZQOrdershangchengCell::kHeight);
    // All three orders out of a total of three are loaded, so the load-more footer stays hidden.
    EXPECT_TRUE(list->footer()->isHidden());
}

TEST_F(OrderListTest, AnEmptyElementOrAnOrderWithoutItsIdDrawsNoCard)
{
    // Only elements with a non-empty SafeOrderID draw a card. The empty object, the row with only
    // a BusinessID and the one with an empty id are skipped.
    open(page({"{}", row("1"), R"({"BusinessID":"NO-X","Status":"1","Type":"2"})", R"({"SafeOrderID":""})", row("2")},
              2));
    EXPECT_EQ(numbers(), (Strings{"NO-1", "NO-2"}));
}

TEST_F(OrderListTest, AnInsuranceCardShowsTheOrderItsTagsItsStruckPriceAndItsRebate)
{
    open(page({row("1", R"("Status":"2","Type":"1","CarOwnerName":"张三","CarPlate":"浙A12345","Title":"松禾车险",)"
                        R"("Price":"3560","Instime":"2026-12-01 10:00","Crossed":"1","RebatePercent":"5",)"
                        R"("TagText":[{"text":"热销","color":"eb5b26"},{"text":"新","color":"zz"}])"),
               row("2", R"("Status":"4","Type":"1","Price":"1200","RebatePercent":"0.5",)"
                        R"("TagText":[{"text":"a","color":"111111"},{"text":"b","color":"111111"},)"
                        R"({"text":"c","color":"111111"},{"text":"d","color":"111111"}])")},
              2));
    auto& first = card<ZQOrderListCell>(0);
    EXPECT_EQ(first.orderIdLB()->text(), "NO-1");
    EXPECT_EQ(first.orderUserNameLB()->text(), "张三");
    EXPECT_EQ(first.orderCarIDLB()->text(), "- 浙A12345");
    EXPECT_EQ(first.orderInsureLB()->text(), "松禾车险");
    EXPECT_EQ(first.orderTimeLB()->text(), "2026-12-01 10:00");
    ASSERT_TRUE(first.orderMoneyLB()->attributedText());
    // Crossed "1" strikes the price through, shown as attributed text, and greys it. Status 2
    // reads as a failed review.
    EXPECT_EQ(first.orderMoneyLB()->attributedText()->markedText(), "~~¥3560~~");
    EXPECT_EQ(first.orderMoneyLB()->textColor(), ui::Color::rgb(199, 199, 199));
    EXPECT_EQ(first.orderStateBtn()->titleForState(ui::ControlState::Normal), " 审核失败 ");
    EXPECT_EQ(first.orderStateBtn()->titleColorForState(ui::ControlState::Normal), ui::Color::rgb(51, 51, 51));
    EXPECT_EQ(first.fanliLB()->text(), "返积分:5%");
    EXPECT_EQ(first.huodonLB(1)->text(), "热销");
    // The tag colour eb5b26 is the same orange as kListOrange (235, 91, 38). An unreadable colour
    // such as "zz" leaves the background clear.
    EXPECT_EQ(first.huodonLB(1)->backgroundColor(), kListOrange);
    EXPECT_EQ(first.huodonLB(2)->text(), "新");
    EXPECT_EQ(first.huodonLB(2)->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(first.huodonLB(3)->text(), "");

    // Four tags are more than the card shows: the tag labels stay empty.
    auto& second = card<ZQOrderListCell>(1);
    // No Crossed field gives plain price text. A rebate of 0.5 shows no rebate text, while 5
    // showed "5%".
    EXPECT_EQ(second.orderMoneyLB()->text(), "¥1200");
    EXPECT_FALSE(second.orderMoneyLB()->attributedText());
    EXPECT_EQ(second.orderStateBtn()->titleForState(ui::ControlState::Normal), " 已付款 ");
    EXPECT_EQ(second.orderStateBtn()->titleColorForState(ui::ControlState::Normal), ui::Color::rgb(137, 202, 158));
    EXPECT_EQ(second.fanliLB()->text(), "");
    for (int tag = 1; tag <= 3; ++tag) {
        EXPECT_EQ(second.huodonLB(tag)->text(), "") << tag;
    }
}

TEST_F(OrderListTest, AnActivityCardAndAMallCardShowTheirOwnFields)
{
    open(page({row("1", R"("Status":"3","Type":"1","IsActivity":"1","Price":"3000","Crossed":"1",)"
                        R"("Activity":{"ActivityText":"会员免费投保","ActivityPrice":"¥0"})"),
               row("2", R"("Status":"5","Type":"2","Price":"99","Name":"精致洗车","PropertyName":"五座",)"
                        R"("RebatePercent":"10","Instime":"2026-12-02 09:30","ListImg":"")"),
               row("3", R"("Status":"6","Type":"1")")},
              3));
    // IsActivity "1" with an Activity object fills the offer's text and price. Its struck price is
    // a darker grey than on the insurance card.
    auto& activity = card<ZQOrderListHuodonCell>(0);
    EXPECT_EQ(activity.activityTextLB()->text(), "会员免费投保");
    EXPECT_EQ(activity.ActivityPriceLB()->text(), "¥0");
    EXPECT_EQ(activity.orderMoneyLB()->attributedText()->markedText(), "~~¥3000~~");
    EXPECT_EQ(activity.orderMoneyLB()->textColor(), ui::Color::rgb(103, 103, 103));
    EXPECT_EQ(activity.orderStateBtn()->titleForState(ui::ControlState::Normal), " 待付款 ");
    EXPECT_EQ(activity.orderStateBtn()->titleColorForState(ui::ControlState::Normal), kListOrange);

    auto& mall = card<ZQOrdershangchengCell>(1);
    EXPECT_EQ(mall.priceLB()->text(), "¥99");
    EXPECT_EQ(mall.businessIDLB()->text(), "NO-2");
    EXPECT_EQ(mall.instimeLB()->text(), "2026-12-02 09:30");
    // The property name is padded with spaces, and its border takes the text colour.
    EXPECT_EQ(mall.propertyNameLB()->text(), " 五座 ");
    EXPECT_EQ(mall.propertyNameLB()->layer().borderColor(), mall.propertyNameLB()->textColor());
    EXPECT_EQ(mall.rebatePercentLB()->text(), "返积分:10%");
    EXPECT_EQ(mall.statusBtn()->titleForState(ui::ControlState::Normal), " 订单取消 ");

    // A state outside 1 to 5: the button as its layout has it.
    auto& unknown = card<ZQOrderListCell>(2);
    // With status 6 the button gets no title for its normal state.
    EXPECT_FALSE(unknown.orderStateBtn()->titleForState(ui::ControlState::Normal).has_value());
}

TEST_F(OrderListTest, EachTabPagesOnItsOwnAndALateAnswerGoesToTheTabThatAskedForIt)
{
    // Two orders out of a total of three leave a page to load, so the footer shows.
    open(page({row("1"), row("2")}, 3));
    EXPECT_FALSE(list->footer()->isHidden());

    // Page 2 of all orders takes its time; meanwhile the member opens tab 2.
    app.answerRawInTurn(kListPath, {late(page({row("3")}, 3), 400), late(page({row("7")}, 1), 0)});
    const auto before = app.service().requestCount();
    EXPECT_TRUE(app.pullUpToLoadMore(table()));
    ASSERT_TRUE(app.service().waitForRequests(before + 1, uitest::kCompletionMs));
    app.tap(*list->completedBtn());
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(list->statusType(), "0");
    EXPECT_TRUE(list->completedBtn()->isSelected());
    EXPECT_FALSE(list->totalBtn()->isSelected());
    EXPECT_EQ(list->completedBtn()->backgroundColor(), kListOrange);
    // The late page must not appear on the completed tab, which shows only its own order. Its
    // total of one hides the footer.
    EXPECT_EQ(numbers(), Strings{"NO-7"});
    EXPECT_TRUE(list->footer()->isHidden());

    // Back on the first tab: its three orders, without asking again.
    app.tap(*list->totalBtn());
    EXPECT_EQ(list->completedBtn()->backgroundColor(), ui::Color::white());
    // Switching back shows page 2's order added to the first tab, with no new request. Three out
    // of three hides the footer.
    EXPECT_EQ(numbers(), (Strings{"NO-1", "NO-2", "NO-3"}));
    EXPECT_TRUE(list->footer()->isHidden());
    // A tap on the tab shown asks nothing.
    app.tap(*list->totalBtn());
    // Exactly three requests: the first tab's two pages and the completed tab's first.
    EXPECT_EQ(asked(), (Strings{"1/-1", "2/-1", "1/0"}));
    EXPECT_EQ(list->tab(0).loadedPage(), 2);
    EXPECT_EQ(list->tab(1).loadedPage(), 1);
}

// A payment may move an order to another state: back from its result, the
// list shows the orders as the service has them now.
TEST_F(OrderListTest, BackFromAPaymentResultEveryTabAsksAgain)
{
    open(page({row("1", R"("Status":"3","Type":"1")"), row("2")}, 2));
    app.answer(kListPath, page({row("8")}, 1));
    // Loads the obligation tab once, so that its first page is already held before the payment.
    app.tap(*list->obligationBtn());
    app.waitForAnswers();
    app.tap(*list->totalBtn());
    ASSERT_EQ(asked(), (Strings{"1/-1", "1/1"}));

    // A result page over the list, as a payment opened from it ends.
    auto done = std::make_shared<ZQPayDoneVC>();
    // A result page for order 1, opened over the list.
    done->orderID = "1";
    done->isStore = true;
    app.open(done);
    app.answer(kListPath, page({row("1", R"("Status":"4","Type":"1")"), row("2")}, 2));
    app.tapBack();
    app.settle();
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.topScreen(), list.get());
    // Coming back from the result page, the list asks again for page 1 of the tab shown, and the
    // redrawn card shows the order as paid.
    EXPECT_EQ(asked(), (Strings{"1/-1", "1/1", "1/-1"}));
    EXPECT_EQ(card<ZQOrderListCell>(0).orderStateBtn()->titleForState(ui::ControlState::Normal), " 已付款 ");
    // The other tab is asked again when chosen.
    app.answer(kListPath, page({}, 0));
    app.tap(*list->obligationBtn());
    app.waitForAnswers();
    // The tab not shown is asked again only once it is chosen. Its empty answer hides the table.
    EXPECT_EQ(asked(), (Strings{"1/-1", "1/1", "1/-1", "1/1"}));
    EXPECT_TRUE(list->myTableView()->isHidden());

    // Back from any other screen asks nothing.
    app.tap(*list->totalBtn());
    app.open(std::make_shared<ZQOrderDetailVC>());
    app.waitForAnswers();
    app.tapBack();
    app.settle();
    // Back from a detail makes no list request, so the count stays at four.
    EXPECT_EQ(app.requestsTo(kListPath).size(), 4U);
}

TEST_F(OrderListTest, AnEmptyTabHidesTheListAndIsAskedAgainWhenChosenAgain)
{
    open(page({row("1")}, 1));
    // An empty tab hides the table. Switching back to a loaded tab shows it again without asking.
    app.answer(kListPath, page({}, 0));
    app.tap(*list->obligationBtn());
    app.waitForAnswers();
    EXPECT_TRUE(list->myTableView()->isHidden());

    app.tap(*list->totalBtn());
    EXPECT_FALSE(list->myTableView()->isHidden());
    app.tap(*list->obligationBtn());
    app.waitForAnswers();
    // The empty tab is asked again each time it is chosen: "1/1" appears twice.
    EXPECT_EQ(asked(), (Strings{"1/-1", "1/1", "1/1"}));
}

TEST_F(OrderListTest, ARefusedListKeepsItsRowsAndSaysWhy)
{
    open(page({row("1")}, 1));
    app.answer(kListPath, R"({"flag":0,"msg":"系统繁忙","data":null})");
    EXPECT_TRUE(app.pullToRefresh(table()));
    // A refused refresh keeps the rows already shown, toasts the message and ends the
    // pull-to-refresh state.
    app.waitForAnswers();
    EXPECT_EQ(numbers(), Strings{"NO-1"});
    EXPECT_EQ(app.toastTexts(), Strings{"系统繁忙"});
    EXPECT_FALSE(list->header()->isRefreshing());
    app.advance(2500);
}

TEST_F(OrderListTest, ASwipeOnTheSpacerDeletesTheOrderAboveOnceTheServiceAccepts)
{
    open(page({row("1"), row("2"), row("3")}, 3));
    app.answerRaw(kDeletePath, late(R"({"flag":1,"msg":"","data":{}})", 200));
    // Row 3 is the spacer after the second card, so the swipe deletes order "2". A spinner shows
    // while the 200 ms answer is pending.
    ASSERT_TRUE(app.deleteRow(table(), {0, 3}));
    EXPECT_EQ(app.spinnerTexts(), Strings{"加载中..."});
    // Until the service answers, the order stays.
    EXPECT_EQ(table().numberOfRowsInSection(0), 6);
    app.waitForAnswers();
    app.settle();

    const auto sent = app.requestsTo(kDeletePath);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("SafeOrderID"), "2");
    EXPECT_EQ(sent[0].field("Token"), apptest::AppSession::kToken);
    // Only after the answer are the card and its spacer gone, and the spinner cleared.
    EXPECT_EQ(numbers(), (Strings{"NO-1", "NO-3"}));
    EXPECT_TRUE(app.spinnerTexts().empty());
}

TEST_F(OrderListTest, ARefusedOrFailedDeleteKeepsTheOrderAndSaysWhy)
{
    open(page({row("1"), row("2")}, 2));
    app.answer(kDeletePath, R"({"flag":0,"msg":"已付款的订单不能删除","data":null})");
    // A refusal keeps the order, toasts the service's message and closes the delete confirmation.
    ASSERT_TRUE(app.deleteRow(table(), {0, 0}));
    app.waitForAnswers();
    EXPECT_EQ(numbers(), (Strings{"NO-1", "NO-2"}));
    EXPECT_EQ(app.toastTexts(), Strings{"已付款的订单不能删除"});
    EXPECT_FALSE(table().rowShowingDeleteConfirmation().has_value());
    app.advance(2500);

    // A gateway error with a plain-text body gives the generic failure toast instead of a message
    // from the service.
    app.answerRaw(kDeletePath, {502, "text/plain", "bad gateway", 0});
    ASSERT_TRUE(app.deleteRow(table(), {0, 2}));
    app.waitForAnswers();
    EXPECT_EQ(numbers(), (Strings{"NO-1", "NO-2"}));
    EXPECT_EQ(app.toastTexts(), Strings{"请求失败..."});
    app.advance(2500);
}

TEST_F(OrderListTest, DeletingTheLastOrderHidesTheList)
{
    open(page({row("1")}, 1));
    app.answer(kDeletePath, R"({"flag":1,"msg":"","data":{}})");
    // With its only order deleted the list is empty and the table hides, as it does for an empty
    // tab.
    ASSERT_TRUE(app.deleteRow(table(), {0, 0}));
    app.waitForAnswers();
    app.settle();
    EXPECT_TRUE(list->myTableView()->isHidden());
}

// One tap case: the list row's fields, the class of the screen expected on top (empty for none),
// and the type a ZQOrderDetailVC must receive.
struct TapCase {
    const char* name;
    const char* fields;
    const char* screen; // "" for none
    const char* type;   // ZQOrderDetailVC's type
};

// Reuses the list fixture. Each TapCase becomes its own test, named after the case.
class OrderListTaps : public OrderListTest, public testing::WithParamInterface<TapCase> {};

TEST_P(OrderListTaps, ATapOpensTheScreenOfTheOrdersStateAndType)
{
    // The order's answer names no state: the detail keeps the row's.
    app.answer("safe/order/show-order", R"({"flag":1,"msg":"","data":{"SafeOrderID":"SO-9"}})");
    // The lookup answer names no state, so a detail opened from the list keeps the row's state as
    // its type.
    open(page({row("SO-9", GetParam().fields)}, 1));
    // The spacer stands for the order above it.
    app.tapRow(table(), {0, 1});
    app.waitForAnswers();
    app.settle();
    if (std::string(GetParam().screen).empty()) {
        EXPECT_EQ(app.topScreen(), list.get());
        return;
    }
    // Every screen a tap opens is a ZQOrderLookupVC. It is handed the order's SafeOrderID rather
    // than its BusinessID.
    auto* screen = dynamic_cast<ZQOrderLookupVC*>(app.topScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->className(), GetParam().screen);
    EXPECT_EQ(screen->safeOrderID(), "SO-9");
    EXPECT_FALSE(screen->shareBaidu());
    if (auto* detail = dynamic_cast<ZQOrderDetailVC*>(screen)) {
        EXPECT_EQ(detail->type(), GetParam().type);
    }
    // The tapped row does not stay selected. Back from the order, the list makes no request beyond
    // its first.
    EXPECT_FALSE(table().indexPathForSelectedRow().has_value());
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.topScreen(), list.get());
    // Back from the order, the list asks nothing again.
    EXPECT_EQ(app.requestsTo(kListPath).size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OrderListTaps,
    testing::Values(TapCase{"AwaitingReview", R"("Status":"1","Type":"1")", "ZQOrderDetailVC", "1"},
                    TapCase{"AwaitingReviewMall", R"("Status":"1","Type":"2")", "ZQOrderDetailVC", "1"},
                    TapCase{"ReviewFailed", R"("Status":"2","Type":"1")", "ZQOrderDetailVC", "2"},
                    TapCase{"UnpaidInsurance", R"("Status":"3","Type":"1")", "ZQOrderDetailVC", "3"},
                    TapCase{"UnpaidMall", R"("Status":"3","Type":"2")", "ZQShangeChengNoVC", ""},
                    TapCase{"PaidInsurance", R"("Status":"4","Type":"1")", "ZQOrderFinishDetailVC", ""},
                    TapCase{"PaidMall", R"("Status":"4","Type":"2")", "ZQshangchengOrderVC", ""},
                    TapCase{"CancelledInsurance", R"("Status":"5","Type":"1")", "ZQOrderDetailVC", "5"},
                    TapCase{"CancelledMall", R"("Status":"5","Type":"2")", "ZQShangeChengNoVC", ""},
                    TapCase{"UnknownState", R"("Status":"7","Type":"1")", "", ""}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

} // namespace
