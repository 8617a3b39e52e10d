// The points screen as a member uses it: the total and this month's
// redeemable points, the rules page, the income records with their badges
// and totals that open onto their detail rows, the expense records with
// their masked titles, paging and the switch between the two lists.

#include "account/ZQMyPointsVC.h"
#include "account/ZQPointsExpenseCell.h"
#include "account/ZQPointsExpenstVC.h"
#include "account/ZQPointsHeadView.h"
#include "account/ZQPointsIncomCell.h"
#include "account/ZQPointsIncomVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/core/Settings.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasure.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Total points, income page and expense page requests.
constexpr const char* kTotal = "safe/safe-score/total-score";
constexpr const char* kIncome = "safe/safe-score/score-income";
constexpr const char* kExpense = "safe/safe-score/score-expense";

// Builds one income record with a fixed time; detail is a comma-joined list of coverage objects,
// and an empty list by default.
std::string incomeRecord(const std::string& title, const std::string& source, const std::string& score,
                         const std::string& price, const std::string& detail = "")
{
    return R"({"title":")" + title + R"(","Instime":"2026-12-10 14:20","SourceScore":")" + source + R"(","Score":")" +
           score + R"(","Price":")" + price + R"(","detail":[)" + detail + "]}";
}

// total_count is sent as a string, as the other figures are.
std::string incomePage(const std::string& records, int total)
{
    return R"({"flag":1,"msg":"","data":{"score_detail":[)" + records + R"(],"total_count":")" + std::to_string(total) +
           R"("}})";
}

std::string expenseRecord(const std::string& title, const std::string& score)
{
    return R"({"title":")" + title + R"(","Score":")" + score + R"(","Date":"2026-12-01"})";
}

std::string expensePage(const std::string& records, int total)
{
    return R"({"flag":1,"msg":"","data":{"score_expense":[)" + records + R"(],"total_count":")" +
           std::to_string(total) + R"("}})";
}

// Two coverages, which give an own record two detail rows.
const std::string kTwoCoverages = R"({"Insurance":"交强险","Score":"40"},{"Insurance":"车辆损失险","Score":"60"})";

class PointsTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    // The figures are set before the screen opens, the way the "我的" tab passes them.
    ZQMyPointsVC& open(const std::string& points = "", const std::string& score = "")
    {
        auto screen = std::make_shared<ZQMyPointsVC>();
        screen->setPointsNum(points);
        screen->setUserScore(score);
        screen->hidesBottomBarWhenPushed = true;
        app.open(screen);
        return *screen;
    }

    // Record headers are cast to ZQPointsHeadView; a std::bad_cast here means the section has
    // another kind of header.
    ZQPointsHeadView& header(int section)
    {
        return dynamic_cast<ZQPointsHeadView&>(*app.table().headerViewForSection(section));
    }

    apptest::AppSession app;
};

// The answer is delayed by 1000, so the opener's figures can be checked before it lands.
TEST_F(PointsTest, TheOpenersFiguresShowUntilTheServiceAnswers)
{
    // The answer comes late enough to see what the screen shows before it.
    app.answerRaw(kTotal, fixture::Response{
                              200, "application/json; charset=utf-8",
                              R"({"flag":1,"msg":"","data":{"total_score":"150","current_month_score":"45"}})", 1000});
    auto& points = open("120", "30");
    EXPECT_EQ(points.title(), "我的积分");
    EXPECT_EQ(points.pointsBtn()->currentTitle(), "120");
    // The label puts the month's figure after a fixed prefix.
    EXPECT_EQ(points.userfulScoreLB()->text(), "本月可兑换积分:30");
    app.waitForAnswers();
    EXPECT_EQ(points.pointsBtn()->currentTitle(), "150");
    EXPECT_EQ(points.userfulScoreLB()->text(), "本月可兑换积分:45");
    EXPECT_EQ(app.requestsTo(kTotal).at(0).field("Token"), apptest::AppSession::kToken);
}

// With no figures from the opener and a refused answer, the texts the screen started with stay
// unchanged.
TEST_F(PointsTest, WithoutTheOpenersFiguresTheLayoutsTextsStayUntilARefusedAnswer)
{
    app.answer(kTotal, R"({"flag":0,"msg":"积分读取失败","data":null})");
    auto& points = open();
    const std::string button = points.pointsBtn()->currentTitle();
    const std::string label = points.userfulScoreLB()->text();
    app.waitForAnswers();
    // The refusal's msg is shown as a toast.
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"积分读取失败"});
    EXPECT_EQ(points.pointsBtn()->currentTitle(), button);
    EXPECT_EQ(points.userfulScoreLB()->text(), label);
    app.advance(2500);
}

// The question button opens the "#/interule" page.
TEST_F(PointsTest, TheRulesButtonOpensTheRulesPage)
{
    open();
    app.waitForAnswers();
    app.tap(app.findByName("questionBtn"));
    app.settle();
    auto& rules = dynamic_cast<ZQWebViewCtrl&>(*app.topScreen());
    EXPECT_EQ(rules.url(), core::Settings::current().webHost + "#/interule");
    EXPECT_EQ(rules.title(), "邀请好友规则");
    app.waitForAnswers();
}

// Badge, total and arrow per record kind.
TEST_F(PointsTest, IncomeRecordsShowTheirPointsBadgeAndTotal)
{
    struct Case {
        std::string source;
        std::string price;
        std::string badge;
        std::string total; // empty: none shown
        bool arrow;
    };
    // SourceScore "1" shows the "我" badge and the arrow, while "2" and "6" both show "友" and no
    // arrow; a Price of "0" shows no total.
    const std::vector<Case> cases = {
        {"1", "150", "我", "合计：150", true},
        {"1", "0", "我", "", true},
        {"2", "3200", "友", "合计：3200", false},
        {"6", "3200", "友", "", false},
    };
    std::string records;
    for (const auto& c : cases) {
        // All four cases are sent in a single page, one section each.
        records += (records.empty() ? "" : ",") + incomeRecord("车险订单", c.source, "20", c.price);
    }
    app.answer(kIncome, incomePage(records, 4));
    open();
    app.waitForAnswers();
    ASSERT_EQ(app.table().numberOfSections(), 4);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE("SourceScore " + c.source + ", Price " + c.price);
        auto& shown = header(static_cast<int>(i));
        EXPECT_EQ(shown.nameLabel().text(), "车险订单");
        EXPECT_EQ(shown.timeLabel().text(), "2026-12-10 14:20");
        EXPECT_EQ(shown.pointsLabel().text(), "+20");
        EXPECT_EQ(shown.indicatorBtn().currentTitle(), c.badge);
        const bool totalShown = !shown.countsLabel().isHidden() && !shown.countsLabel().text().empty();
        EXPECT_EQ(totalShown, !c.total.empty());
        if (totalShown) {
            EXPECT_EQ(shown.countsLabel().text(), c.total);
        }
        EXPECT_EQ(!shown.arrowBtn().isHidden(), c.arrow);
        // Only the first header hides its top line.
        EXPECT_EQ(shown.lineLabel1().isHidden(), i == 0);
    }
    const auto asked = app.requestsTo(kIncome);
    ASSERT_EQ(asked.size(), 1U);
    // The first request asks for page 1 with the token.
    EXPECT_EQ(asked[0].field("Page"), "1");
    EXPECT_EQ(asked[0].field("Token"), apptest::AppSession::kToken);
}

// Header layout for names of one and two lines.
TEST_F(PointsTest, ARecordHeaderPlacesItsViewsAfterTheLinesOfItsName)
{
    const std::string longName = "车险订单：浙A12345 交强险与商业险合并投保的积分收入";
    app.answer(
        kIncome,
        incomePage(incomeRecord("车险订单", "1", "20", "150") + "," + incomeRecord(longName, "1", "20", "150"), 2));
    open();
    app.waitForAnswers();
    app.settle();
    // One line's height is the measure of one character in the 16-point system font within a 300
    // by 50 box.
    const double line = ui::textmeasure::boundingSize("车", ui::Font::system(16), {300, 50}).height;
    struct Case {
        int section;
        double nameHeight;
    };
    // If a line measured 20, the second header's time would sit at y 10+40+10 = 60 and be 40 high.
    for (const Case c : {Case{0, line}, Case{1, 2 * line}}) {
        SCOPED_TRACE(c.section);
        auto& shown = header(c.section);
        const double w = shown.bounds().width();
        const ui::Rect name = shown.nameLabel().frame();
        EXPECT_EQ(name.origin, (ui::Point{10, 10}));
        EXPECT_EQ(name.height(), c.nameHeight);
        EXPECT_LE(name.width(), 300);
        // The badge follows the name's right edge with a gap of 10, so it moves with the name's
        // width.
        EXPECT_EQ(shown.indicatorBtn().frame(), ui::Rect(name.maxX() + 10, 10, 15, 15));
        EXPECT_EQ(shown.pointsLabel().frame(), ui::Rect(w - 185, 10, 150, 20));
        EXPECT_EQ(shown.arrowBtn().frame(), ui::Rect(w - 25, 13, 8, 12));
        EXPECT_EQ(shown.downArrowImage().frame(), ui::Rect(w - 25, 18, 13, 7));
        EXPECT_EQ(shown.timeLabel().frame(), ui::Rect(10, 10 + c.nameHeight + 10, 150, c.nameHeight));
        EXPECT_EQ(shown.countsLabel().frame(), ui::Rect(w - 185, 10 + c.nameHeight + 10, 150, 20));
        EXPECT_EQ(shown.lineLabel2().frame(), ui::Rect(10, shown.bounds().height(), w - 20, 0.3));
        // The click button covers the whole header, so a tap anywhere on it opens or closes the
        // record.
        EXPECT_EQ(shown.clickBtn().frame(), shown.bounds());
    }
}

// Three records: two own ones with detail, and a friend's one.
TEST_F(PointsTest, OwnRecordsOpenOneAtATimeAndFriendsRecordsDoNot)
{
    app.answer(kIncome,
               incomePage(incomeRecord("订单一", "1", "100", "4860", kTwoCoverages) + "," +
                              incomeRecord("订单二", "1", "80", "3650", R"({"Insurance":"交强险","Score":"80"})") +
                              "," + incomeRecord("好友出单", "2", "50", "3200", kTwoCoverages),
                          3));
    auto& points = open();
    app.waitForAnswers();
    auto& income = *points.pointsIncomVC();
    auto& table = app.table();
    // Records start closed, with no detail rows.
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);

    app.tap(header(0).clickBtn());
    // Opening record 0 shows its two coverages and swaps the right arrow for the down arrow.
    ASSERT_EQ(table.numberOfRowsInSection(0), 2);
    EXPECT_TRUE(header(0).arrowBtn().isHidden());
    EXPECT_FALSE(header(0).downArrowImage().isHidden());
    auto& detail = dynamic_cast<ZQPointsIncomCell&>(*table.cellForRowAtIndexPath({0, 1}));
    EXPECT_EQ(detail.textLB()->text(), "车辆损失险");
    EXPECT_EQ(detail.sorceLB()->text(), "60");
    // Detail rows are 28 high.
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath({0, 1}).height(), 28);

    app.tap(header(1).clickBtn());
    // Opening a second record closes the first, so only one is open at a time.
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    EXPECT_EQ(table.numberOfRowsInSection(1), 1);

    app.tap(header(1).clickBtn());
    // Tapping the open record again closes it.
    EXPECT_EQ(table.numberOfRowsInSection(1), 0);
    EXPECT_FALSE(income.isOpen(1));

    app.tap(header(0).clickBtn());
    app.tap(header(2).clickBtn());
    // A friend's record does not open and leaves record 0 open.
    EXPECT_EQ(table.numberOfRowsInSection(2), 0);
    EXPECT_TRUE(income.isOpen(0));
}

// With the session's default income answers, page 1 gives three records and page 2 a fourth.
TEST_F(PointsTest, IncomePagesFollowUntilEveryRecordIsThere)
{
    open();
    app.waitForAnswers();
    auto& list = *dynamic_cast<ZQMyPointsVC&>(*app.topScreen()).pointsIncomVC();
    EXPECT_EQ(app.table().numberOfSections(), 3);
    EXPECT_FALSE(list.footer()->isHidden());
    app.pullUpToLoadMore(app.table());
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kIncome).back().field("Page"), "2");
    EXPECT_EQ(app.table().numberOfSections(), 4);
    // Once every record is there the footer hides, and a further pull sends no request.
    EXPECT_TRUE(list.footer()->isHidden());
    app.pullUpToLoadMore(app.table());
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kIncome).size(), 2U);
    app.advance(1000);
}

// Titles of 8 or more characters keep their first n-8 and last 4 characters around "****";
// anything shorter, including an empty title, shows the fixed "12****7890".
TEST_F(PointsTest, ExpenseTitlesAreMaskedByCharacters)
{
    struct Case {
        std::string title;
        std::string shown;
    };
    // For example, 11 characters keep 3 in front and 10 keep 2; the emoji title counts as 9
    // characters, so 1 is kept, which shows that characters are counted and not bytes.
    const std::vector<Case> cases = {
        {"ABCDEFGHIJK", "ABC****HIJK"},
        {"ABCDEFGH", "****EFGH"},
        {"ABCDEFG", "12****7890"},
        {"", "12****7890"},
        {"兑换加油卡一百元面值", "兑换****百元面值"},
        {"洗车券😀保养券套餐", "洗****养券套餐"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZQPointsExpenstVC::maskedTitle(c.title), c.shown) << c.title;
    }
}

TEST_F(PointsTest, TheExpenseListShowsItsRecordsAndStartsAgainEachTimeItIsShown)
{
    app.answer(kExpense, expensePage(expenseRecord("ABCDEFGHIJK", "20") + "," + expenseRecord("洗车券", "200"), 2));
    open();
    app.waitForAnswers();
    // The expense list is not requested until its segment is chosen.
    EXPECT_TRUE(app.requestsTo(kExpense).empty());

    app.tapSegment("积分支出");
    app.waitForAnswers();
    ASSERT_EQ(app.table().numberOfRowsInSection(0), 2);
    auto& first = dynamic_cast<ZQPointsExpenseCell&>(*app.table().cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(first.upLeftLB()->text(), "ABC****HIJK");
    EXPECT_EQ(first.upRightLB()->text(), "-20");
    EXPECT_EQ(first.downRightLB()->text(), "2026-12-01");
    EXPECT_EQ(first.downLeftLB()->text(), "兑换时间");
    auto& second = dynamic_cast<ZQPointsExpenseCell&>(*app.table().cellForRowAtIndexPath({0, 1}));
    // "洗车券" has only 3 characters, so it shows the fixed mask.
    EXPECT_EQ(second.upLeftLB()->text(), "12****7890");

    // Back to the income, open a record, and again to the expense.
    app.tapSegment("积分收入");
    app.tap(dynamic_cast<ZQPointsHeadView&>(*app.table().headerViewForSection(0)).clickBtn());
    const int openRows = app.table().numberOfRowsInSection(0);
    EXPECT_GT(openRows, 0);
    // Every switch to the expenses asks for page 1 again and replaces the rows instead of adding
    // to them.
    app.tapSegment("积分支出");
    app.waitForAnswers();
    const auto asked = app.requestsTo(kExpense);
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[1].field("Page"), "1");
    EXPECT_EQ(app.table().numberOfRowsInSection(0), 2);

    // The income kept its records and its open section.
    app.tapSegment("积分收入");
    // The income's open section and row count survive the switch, and its page is not requested
    // again.
    EXPECT_EQ(app.table().numberOfRowsInSection(0), openRows);
    EXPECT_EQ(app.requestsTo(kIncome).size(), 1U);
}

} // namespace
