// Which screen an order opens, by its state and type: from a row of the
// order list, and after a lookup by id as the message centre and the gift
// list make it (with its overlay, its toasts and a fresh answer each time).

#include "mall/ZQShangeChengNoVC.h"
#include "order/ZQOrderDetailVC.h"
#include "order/ZQOrderRouting.h"
#include "order/ZQOrderStatus.h"
#include "shell/ZQViewController.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Screen = ZQOrderRouting::Screen;
using Route = ZQOrderRouting::Route;

// The endpoint the lookup posts to. Each lookup test scripts its answer under this path and reads
// the sent request back from it.
constexpr const char* kRoutedShowPath = "safe/order/show-order";

// One table row. The same JSON fills both a list-row model and a lookup-answer model, so where
// fromList and fromLookup differ, the list and the lookup route the same data differently.
struct RouteCase {
    const char* name;
    const char* data; // a list row, and the lookup answer's data
    Route fromList;   // the list form
    Route fromLookup; // the lookup form
};

// An empty Route {} is expected for any Status that is not "1" to "5" once blanks are dropped,
// whether it is out of range, empty, missing or not a number. The second field of a Route repeats
// the state only for OrderDetail. Example: Status "4" goes to MallOrderPaid for Type "2" and to
// OrderFinishDetail for Type "1" or "7", while Status "5" with Type "2" goes to MallOrderUnpaid
// rather than a detail screen.
const RouteCase kRoutes[] = {
    {"AwaitingReview", R"({"Status":"1","Type":"1"})", {Screen::OrderDetail, "1"}, {Screen::OrderDetail, "1"}},
    {"AwaitingReviewMall", R"({"Status":"1","Type":"2"})", {Screen::OrderDetail, "1"}, {Screen::OrderDetail, "1"}},
    {"ReviewFailed", R"({"Status":"2","Type":"1"})", {Screen::OrderDetail, "2"}, {Screen::OrderDetail, "2"}},
    {"ReviewFailedMall", R"({"Status":"2","Type":"2"})", {Screen::OrderDetail, "2"}, {Screen::OrderDetail, "2"}},
    // State 3: the list goes by Type, the lookup by OakProduct (an empty
    // list is no product; missing or null leaves the empty product object).
    {"UnpaidInsurance",
     R"({"Status":"3","Type":"1","OakProduct":[]})",
     {Screen::OrderDetail, "3"},
     {Screen::OrderDetail, "3"}},
    {"UnpaidMallWithProduct",
     R"({"Status":"3","Type":"2","OakProduct":{"ProductID":"12"}})",
     {Screen::MallOrderUnpaid, ""},
     {Screen::MallOrderUnpaid, ""}},
    {"UnpaidMallWithoutProduct",
     R"({"Status":"3","Type":"2","OakProduct":[]})",
     {Screen::MallOrderUnpaid, ""},
     {Screen::OrderDetail, "3"}},
    {"UnpaidInsuranceProductMissing",
     R"({"Status":"3","Type":"1"})",
     {Screen::OrderDetail, "3"},
     {Screen::MallOrderUnpaid, ""}},
    {"UnpaidInsuranceProductNull",
     R"({"Status":"3","Type":"1","OakProduct":null})",
     {Screen::OrderDetail, "3"},
     {Screen::MallOrderUnpaid, ""}},
    {"PaidInsurance", R"({"Status":"4","Type":"1"})", {Screen::OrderFinishDetail, ""}, {Screen::OrderFinishDetail, ""}},
    {"PaidMall", R"({"Status":"4","Type":"2"})", {Screen::MallOrderPaid, ""}, {Screen::MallOrderPaid, ""}},
    {"PaidOtherType", R"({"Status":"4","Type":"7"})", {Screen::OrderFinishDetail, ""}, {Screen::OrderFinishDetail, ""}},
    {"CancelledInsurance", R"({"Status":"5","Type":"1"})", {Screen::OrderDetail, "5"}, {Screen::OrderDetail, "5"}},
    {"CancelledMall", R"({"Status":"5","Type":"2"})", {Screen::MallOrderUnpaid, ""}, {Screen::MallOrderUnpaid, ""}},
    {"StateWithBlanks", R"({"Status":" 2","Type":"1"})", {Screen::OrderDetail, "2"}, {Screen::OrderDetail, "2"}},
    {"StateZero", R"({"Status":"0","Type":"1"})", {}, {}},
    {"StateSix", R"({"Status":"6","Type":"2"})", {}, {}},
    {"StateEmpty", R"({"Status":"","Type":"1"})", {}, {}},
    {"StateMissing", R"({"Type":"1"})", {}, {}},
    {"StateNotANumber", R"({"Status":"待付款","Type":"1"})", {}, {}},
};

// Parameterised fixture with no state of its own. Each RouteCase becomes one test, named by the
// generator below.
class RoutingTable : public testing::TestWithParam<RouteCase> {};

TEST_P(RoutingTable, ChoosesTheScreenByStateAndType)
{
    // Both models are filled from the identical JSON, so any mismatch points at route's overload
    // for that model, not at the input.
    auto row = OrderListData::create();
    row->setModelFromValue(apptest::json(GetParam().data));
    EXPECT_EQ(ZQOrderRouting::route(*row), GetParam().fromList);

    auto answer = ZQOrderShowData::create();
    answer->setModelFromValue(apptest::json(GetParam().data));
    EXPECT_EQ(ZQOrderRouting::route(*answer), GetParam().fromLookup);
}

// Each instance is named after RouteCase::name, so the names must stay unique and contain only
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Orders, RoutingTable, testing::ValuesIn(kRoutes),
                         [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// listLook has a look for each of the states 1 to 5. detailLook has none for "3", which the
// nullopt row checks. Both return nothing for any other status.
TEST(OrderStatus, EachStateHasItsTextAndColours)
{
    struct Case {
        const char* status;
        const char* text;
        ui::Color list;
        std::optional<ui::Color> detail;
    };
    // The texts keep their leading and trailing blanks and are compared exactly.
    const Case cases[] = {
        {"1", " 等待审核 ", ui::Color::rgb(51, 51, 51), ui::Color::rgb(199, 199, 199)},
        {"2", " 审核失败 ", ui::Color::rgb(51, 51, 51), ui::Color::rgb(199, 199, 199)},
        {"3", " 待付款 ", ui::Color::rgb(235, 91, 38), std::nullopt},
        {"4", " 已付款 ", ui::Color::rgb(137, 202, 158), ui::Color::rgb(137, 202, 158)},
        {"5", " 订单取消 ", ui::Color::rgb(235, 91, 38), ui::Color::rgb(199, 199, 199)},
    };
    for (const auto& c : cases) {
        const auto list = ZQOrderStatus::listLook(core::Value(c.status));
        // This stops the test before the dereference on the next lines when a state has no list
        // look.
        ASSERT_TRUE(list) << c.status;
        EXPECT_EQ(list->text, c.text);
        EXPECT_EQ(list->color, c.list) << c.status;
        const auto detail = ZQOrderStatus::detailLook(core::Value(c.status));
        EXPECT_EQ(detail.has_value(), c.detail.has_value()) << c.status;
        if (detail) {
            EXPECT_EQ(detail->text, c.text);
            EXPECT_EQ(detail->color, *c.detail) << c.status;
        }
    }
    // The empty and negative inputs are rejected just like the out-of-range states.
    for (const char* other : {"0", "6", "", "-1"}) {
        EXPECT_FALSE(ZQOrderStatus::listLook(core::Value(other))) << other;
        EXPECT_FALSE(ZQOrderStatus::detailLook(core::Value(other))) << other;
    }
}

// A screen that opens an order by its id, as the message centre does for
// an order message.
class OrderOpener : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "OrderOpener"; }

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("消息中心");
    }

    // lookup only builds the endpoint and request for this screen. Routing the answer and pushing
    // the chosen screen happen later, when the session delivers the answer.
    void openOrder(const std::string& safeOrderID)
    {
        auto lookup = ZQOrderRouting::lookup(*this, safeOrderID);
        send(lookup.endpoint, std::move(lookup.request));
    }
};

class OrderLookupTest : public testing::Test {
protected:
    // The session is logged in before the opener is shown, and the lookup request carries its
    // token, as checked further down.
    void SetUp() override
    {
        app.startLoggedIn();
        app.open(opener);
    }

    // The answer is registered before the call so that the request finds it. waitForAnswers
    // delivers it, and settle runs the pending UI work so that topScreen shows the result.
    void lookUp(const std::string& id, const std::string& answer)
    {
        app.answer(kRoutedShowPath, answer);
        opener->openOrder(id);
        app.waitForAnswers();
        app.settle();
    }

    // Wraps data in a success envelope with flag 1. The refusal test uses flag 0 instead.
    static std::string valid(const std::string& data) { return R"({"flag":1,"msg":"","data":)" + data + "}"; }

    apptest::AppSession app;
    std::shared_ptr<OrderOpener> opener = std::make_shared<OrderOpener>();
};

TEST_F(OrderLookupTest, PushesTheChosenScreenForTheIdAskedWhileTheOverlayShows)
{
    // The canned answer names another SafeOrderID, so the pushed detail screen must keep the id
    // that was asked, not the answer's.
    app.answerRaw(kRoutedShowPath, {200, "application/json; charset=utf-8",
                                    valid(R"({"SafeOrderID":"SO-OTHER","Status":"5","Type":"1"})"), 300});
    // Counting requests first lets the wait below block until this lookup is actually sent. At
    // that point the loading overlay must be the only spinner.
    const auto before = app.service().requestCount();
    opener->openOrder("SO-ASKED");
    ASSERT_TRUE(app.service().waitForRequests(before + 1, uitest::kCompletionMs));
    EXPECT_EQ(app.spinnerTexts(), std::vector<std::string>{"加载中..."});
    app.waitForAnswers();
    app.settle();

    auto* detail = dynamic_cast<ZQOrderDetailVC*>(app.topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->safeOrderID(), "SO-ASKED");
    // Status "5" with Type "1" routes to OrderDetail with "5", as the CancelledInsurance row
    // shows, and the detail screen exposes that as type().
    EXPECT_EQ(detail->type(), "5");
    EXPECT_FALSE(detail->shareBaidu());
    const auto sent = app.requestsTo(kRoutedShowPath).front();
    EXPECT_EQ(sent.field("SafeOrderID"), "SO-ASKED");
    EXPECT_EQ(sent.field("Token"), apptest::AppSession::kToken);
    // The lookup sends no "New" field at all, not even an empty one.
    EXPECT_FALSE(sent.field("New").has_value());

    // Its back arrow pops it.
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.topScreen(), opener.get());
}

TEST_F(OrderLookupTest, EachLookupRoutesItsOwnAnswer)
{
    // Status "4" with Type "2" routes to MallOrderPaid, which is shown by the ZQshangchengOrderVC
    // screen.
    lookUp("SO-MALL", valid(R"({"Status":"4","Type":"2"})"));
    EXPECT_EQ(app.topScreen()->className(), "ZQshangchengOrderVC");
    app.tapBack();
    app.settle();

    // This answer says nothing of its type or product: it is an insurance
    // order, whatever the last one was.
    lookUp("SO-INSURANCE", valid(R"({"Status":"4"})"));
    EXPECT_EQ(app.topScreen()->className(), "ZQOrderFinishDetailVC");
}

TEST_F(OrderLookupTest, ARefusalOrAFailureShowsItsToastAndOpensNothing)
{
    // A flag 0 envelope shows its msg as the only toast and pushes nothing.
    lookUp("SO-1", R"({"flag":0,"msg":"订单不存在","data":null})");
    EXPECT_EQ(app.topScreen(), opener.get());
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"订单不存在"});
    app.advance(2500);

    // A 502 with a plain-text body gives the generic failure toast instead of any text from the
    // body, and no loading overlay remains afterwards.
    app.answerRaw(kRoutedShowPath, {502, "text/plain", "bad gateway", 0});
    opener->openOrder("SO-1");
    app.waitForAnswers();
    EXPECT_EQ(app.topScreen(), opener.get());
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"请求失败..."});
    EXPECT_TRUE(app.spinnerTexts().empty());
    app.advance(2500);
}

TEST_F(OrderLookupTest, AnOrderInAnUnknownStateOpensNothingAndSaysNothing)
{
    // Status "6" maps to an empty Route, as StateSix does in the table, so nothing is pushed.
    // Unlike a refusal, no toast appears.
    lookUp("SO-1", valid(R"({"Status":"6","Type":"1"})"));
    EXPECT_EQ(app.topScreen(), opener.get());
    EXPECT_TRUE(app.toastTexts().empty());
}

} // namespace
