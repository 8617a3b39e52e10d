// The agent workbench as an agent uses it on the first tab: the figures,
// the three income tabs with their pages, the records that open into their
// detail lines, the coverage choice handed to the quote list, and the
// refresh after the agent check.

#include "account/ZQPointsHeadView.h"
#include "api/ZQUserInfoAD.h"
#include "platform/ui/TableView.h"
#include "quote/ZQCheXianJQVC.h"
#include "quote/ZQNav0ViewController.h"
#include "quote/ZQPriceDetailVC.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The figures and the income pages each have their own path, and the tests count requests to each.
constexpr const char* kFiguresPath = "safe/index/index-score";
constexpr const char* kIncomePath = "safe/index/index-income";
// Enough time for a workbench toast to go, so a later toast check starts empty.
constexpr core::Millis kWorkbenchToastMs = 2500;

std::string figures(const std::string& today, const std::string& total, const std::string& position)
{
    // Only today, total and position vary. selfTotal 860 and UsefulScore 320 stay fixed and are
    // checked as shown text.
    return R"({"flag":1,"msg":"","data":{"TodayTotal":")" + today + R"(","selfTotal":"860","StaticsTotal":")" + total +
           R"(","Positon":")" + position +
           R"(","IncomeMonthTotal":"1680","SelfWorkTotal":"1200","AgentWorkTotal":"480","UsefulScore":"320"}})";
}

// One record: `source` 1 is the agent's own, others a friend's.
std::string record(const std::string& name, const std::string& source)
{
    // Two score lines, so an opened own record shows two detail rows.
    return R"({"SourceScore":")" + source + R"(","Score":"10","Price":"2000.00","Name":")" + name +
           R"(","Instime":"2026-12-10 10:20","ScoreDetail":[{"Name":"交强险","Score":"4"},{"Name":"商业险","Score":"6"}]})";
}

// An income page of own records with the given names.
std::string page(const Strings& names, int total, const std::string& source = "1")
{
    std::string list;
    for (const auto& name : names) {
        // Records are joined with commas, and an empty names list gives an empty page.
        list += (list.empty() ? "" : ",") + record(name, source);
    }
    // Total is sent as text, like the other fields.
    return R"({"flag":1,"msg":"","data":{"Total":")" + std::to_string(total) + R"(","List":[)" + list + "]}}";
}

// Every test registers its answers, then calls start() once. The workbench is read from the first
// tab.
class WorkbenchTest : public testing::Test {
protected:
    // An agent on a phone that has used the app before.
    void start()
    {
        // A phone that has run the app before, a stored token, and an agent check answering 1.
        // That check makes the workbench load its first page and figures a second time, so page 1
        // and the figures are each asked for twice.
        app.markLaunchedBefore();
        app.storeSession(apptest::AppSession::kToken, "1");
        app.answer("safe/index/score-check", R"({"flag":1,"msg":"","data":{"agentIdentify":"1"}})");
        app.launch();
        answered();
    }

    void answered()
    {
        app.waitForAnswers();
        app.settle();
    }

    ZQCheXianJQVC& workbench() { return *app.firstTab().gongZuoTaiVC(); }
    ui::TableView& table() { return *workbench().tableView(); }

    // The names of the records shown, in order.
    Strings recordNames()
    {
        Strings names;
        // Reads the shown tab's paging rows as IncomeListData names, not the table's cells.
        const auto& rows = workbench().paging().rows();
        for (std::size_t i = 0; i < rows->size(); ++i) {
            names.push_back(rows->at(i).as<IncomeListData>()->Name().text());
        }
        return names;
    }

    Strings incomeAsked(const char* field)
    {
        Strings asked;
        for (const auto& request : app.requestsTo(kIncomePath)) {
            // Gives "Cate:value" for each income request in order, with a missing field read as
            // empty. For example, "1:2" is the first tab's page 2.
            asked.push_back(request.field("Cate").value_or("") + ":" + request.field(field).value_or(""));
        }
        return asked;
    }

    apptest::AppSession app;
};

// todayShown and freshTotal are the labels after the figures answer. keptTotal is what a new
// workbench shows from kept figures before its own answer.
struct FigureCase {
    const char* name;
    const char* today;
    const char* total;
    const char* todayShown;
    const char* freshTotal;
    const char* keptTotal;
};

class WorkbenchFigures : public WorkbenchTest, public testing::WithParamInterface<FigureCase> {};

TEST_P(WorkbenchFigures, ShowFreshAndKeptFigures)
{
    const auto& given = GetParam();
    app.answer(kFiguresPath, figures(given.today, given.total, "12.5"));
    start();
    // "12345" shows as +1.2345万 and a total of 25000 as 2.50万, while 10000 stays plain.
    EXPECT_TRUE(app.isShowing(given.todayShown));
    EXPECT_TRUE(app.isShowing(given.freshTotal));
    EXPECT_TRUE(app.isShowing("12.50%"));
    EXPECT_TRUE(app.isShowing("本月可兑换积分:320"));
    EXPECT_EQ(workbench().yuanBtn()->currentTitle(), "860");

    // A workbench made later in the run shows the kept figures at once.
    auto later = std::make_shared<ZQCheXianJQVC>();
    // Loaded but not yet answered: the kept total shows with four decimals and the position as
    // 12.5000%.
    later->loadViewIfNeeded();
    EXPECT_EQ(later->totalLB()->text(), given.keptTotal);
    EXPECT_EQ(later->todayLB()->text(), given.todayShown);
    EXPECT_EQ(later->monthLB()->text(), "12.5000%");
    // After its own answer, the position drops to two decimals.
    answered();
    EXPECT_EQ(later->monthLB()->text(), "12.50%");
}

INSTANTIATE_TEST_SUITE_P(Table, WorkbenchFigures,
                         testing::Values(FigureCase{"Plain", "10000", "10000", "+10000", "10000", "10000"},
                                         FigureCase{"InWan", "12345", "25000", "+1.2345万", "2.50万", "2.5000万"}),
                         [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

TEST_F(WorkbenchTest, EachTabKeepsItsPagesAndALateAnswerGoesToItsOwnTab)
{
    // Page 1 is asked twice: when the workbench loads and after the agent check.
    app.answerRawInTurn(kIncomePath, {fixture::Response{.body = page({"甲1", "甲2"}, 3)},
                                      fixture::Response{.body = page({"甲1", "甲2"}, 3)},
                                      fixture::Response{.body = page({"甲3"}, 3), .delayMs = 400},
                                      fixture::Response{.body = page({"乙1"}, 2)},
                                      fixture::Response{.body = page({"乙2"}, 2)}});
    start();
    EXPECT_EQ(recordNames(), (Strings{"甲1", "甲2"}));

    // Page 2 of the first tab is still on its way when the second tab opens
    // (the spinner covers the tabs while it runs: the tab's action comes at once).
    app.pullUpToLoadMore(table());
    // The service takes its answers in the order requests reach it: let page 2
    // arrive before the second tab asks.
    ASSERT_TRUE(app.runUntil([this] { return app.requestsTo(kIncomePath).size() == 3; }));
    // Called straight on the workbench rather than tapped. statusType then reads "2".
    workbench().footerBtnClick(app.findByName<ui::Button>("completedBtn"));
    answered();
    EXPECT_EQ(workbench().statusType(), "2");
    EXPECT_EQ(recordNames(), (Strings{"乙1"}));

    app.pullUpToLoadMore(table());
    answered();
    // The second tab's page 2 joins its page 1.
    EXPECT_EQ(recordNames(), (Strings{"乙1", "乙2"}));

    // Back on the first tab its three records show without a request.
    app.tap(app.findByName<ui::Button>("possessBtn"));
    answered();
    // The late page 2 was stored on the first tab, so its three records show with no new request.
    EXPECT_EQ(recordNames(), (Strings{"甲1", "甲2", "甲3"}));
    // Pages asked for, per tab and in order. Tab 1's page 1 appears twice, from start().
    EXPECT_EQ(incomeAsked("Page"), (Strings{"1:1", "1:1", "1:2", "2:1", "2:2"}));
    EXPECT_EQ(app.requestsTo("safe/index").size(), 4U) << "each page loaded also asks for the coverages";

    // The selected tab's button sends nothing.
    app.tap(app.findByName<ui::Button>("possessBtn"));
    answered();
    EXPECT_EQ(app.requestsTo(kIncomePath).size(), 5U);
}

TEST_F(WorkbenchTest, ATabWhoseFirstPageCameBackEmptyIsAskedAgainWhenShownAgain)
{
    // In turn: tab 1 gets 甲1 twice from start(), tab 2 gets an empty page, then 乙1 when it is
    // asked again.
    app.answerInTurn(kIncomePath, {page({"甲1"}, 1), page({"甲1"}, 1), page({}, 0), page({"乙1"}, 1)});
    start();
    app.tap(app.findByName<ui::Button>("completedBtn"));
    answered();
    EXPECT_EQ(recordNames(), Strings{});

    app.tap(app.findByName<ui::Button>("possessBtn"));
    answered();
    EXPECT_EQ(recordNames(), Strings{"甲1"}) << "a tab holding records shows them without a request";
    app.tap(app.findByName<ui::Button>("completedBtn"));
    answered();
    EXPECT_EQ(recordNames(), Strings{"乙1"});
    // Tab 2's page 1 is asked for twice, because its first answer held no records.
    EXPECT_EQ(incomeAsked("Page"), (Strings{"1:1", "1:1", "2:1", "2:1"}));
}

TEST_F(WorkbenchTest, APullDownReplacesOnlyTheShownTab)
{
    // The third tab's first page 乙1 is replaced by 乙新 on the pull-down.
    app.answerInTurn(kIncomePath, {page({"甲1"}, 1), page({"甲1"}, 1), page({"乙1"}, 1), page({"乙新"}, 1)});
    start();
    app.tap(app.findByName<ui::Button>("obligationBtn"));
    answered();
    app.pullToRefresh(table());
    answered();
    EXPECT_EQ(recordNames(), (Strings{"乙新"}));
    app.tap(app.findByName<ui::Button>("possessBtn"));
    // Read without answered(): tab 1's kept 甲1 shows at once.
    EXPECT_EQ(recordNames(), (Strings{"甲1"}));
    // The pull-down asks for tab 3's page 1 again, and tab 1 is not asked.
    EXPECT_EQ(incomeAsked("Page"), (Strings{"1:1", "1:1", "3:1", "3:1"}));
}

TEST_F(WorkbenchTest, AnOwnRecordOpensIntoItsDetailLinesAndAFriendsNever)
{
    // One own record (source 1) and two friends' records (sources 2 and 6).
    app.answer(kIncomePath, R"({"flag":1,"msg":"","data":{"Total":"3","List":[)" + record("自己的单", "1") + "," +
                                record("好友的单", "2") + "," + record("好友推荐", "6") + "]}}");
    start();
    // The records take sections 1 to 3, in list order.
    ASSERT_EQ(table().numberOfSections(), 4);
    EXPECT_TRUE(app.isShowing("我"));
    // Closed at first, so no score line shows anywhere.
    EXPECT_EQ(app.describe().find("交强险"), std::string::npos);

    // Tapping the own record's name opens its two score lines. A second tap closes them, and a
    // third opens them again.
    app.tap("自己的单");
    EXPECT_EQ(table().numberOfRowsInSection(1), 2);
    EXPECT_TRUE(app.isShowing("交强险"));
    app.tap("自己的单");
    EXPECT_EQ(table().numberOfRowsInSection(1), 0);

    app.tap("自己的单");
    EXPECT_EQ(table().numberOfRowsInSection(1), 2);

    // A friend's record never opens; it shows its total unless its source is 6.
    for (const auto& [section, showsTotal] : {std::pair{2, true}, std::pair{3, false}}) {
        auto header = std::dynamic_pointer_cast<ZQPointsHeadView>(workbench().viewForHeaderInSection(table(), section));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->indicatorBtn().currentTitle(), "友");
        EXPECT_TRUE(header->arrowBtn().isHidden());
        EXPECT_FALSE(header->clickBtn().isUserInteractionEnabled());
        EXPECT_EQ(header->countsLabel().isHidden(), !showsTotal) << section;
    }
    // Asked after the source-6 header hid its total, yet the own header must show its total.
    auto own = std::dynamic_pointer_cast<ZQPointsHeadView>(workbench().viewForHeaderInSection(table(), 1));
    EXPECT_FALSE(own->countsLabel().isHidden()) << "a header reused from a record without a total shows it again";
    EXPECT_TRUE(own->arrowBtn().isHidden()) << "the open record shows the down arrow";
    EXPECT_FALSE(own->downArrowImage().isHidden());
}

TEST_F(WorkbenchTest, CompareTakesTheTapAtRestBesideTheActivityBadge)
{
    // The activity check answers HasActivity 1 with the user marked checked. The test then needs a
    // badge and the first tab still on top.
    app.answer("safe/index/checkActivityCompatible",
               R"({"flag":1,"msg":"","data":{"HasActivity":"1","Url":"http://act.example/spring"}})");
    ZQUserInfoAD::defaultUserInfoAD().setUserChecked(core::Value("1"));
    start();
    ASSERT_NE(workbench().badge(), nullptr);
    ASSERT_EQ(app.topScreen(), &app.firstTab());

    app.typeInto(*workbench().inputPriceTF(), "18");
    app.pressReturn();
    // tap() returns whether a view took the tap, and the compare button must take it with the
    // badge beside it.
    EXPECT_TRUE(app.tap("比价")) << app.describe();
    app.settle();
    EXPECT_NE(dynamic_cast<ZQPriceDetailVC*>(app.topScreen()), nullptr);
    // Lets the quote list's request finish.
    answered();
}

TEST_F(WorkbenchTest, TheChosenCoveragesPriceAndCityReachTheQuoteList)
{
    start();
    // Picks a city through the picker's done button, and the name is read back for the later
    // check.
    app.tap(*workbench().cityBtn());
    app.settle();
    app.tapToolbarItem("完成");
    app.settle();
    const std::string city = workbench().cityName();
    ASSERT_FALSE(city.empty());

    app.tap("比价");
    // With no price typed, compare only shows a toast.
    EXPECT_EQ(app.toastTexts(), (Strings{"车辆总价不能为空"}));
    app.advance(kWorkbenchToastMs);

    app.typeInto(*workbench().inputPriceTF(), "18");
    app.pressReturn();
    app.tap("比价");
    app.settle();
    auto* quote = dynamic_cast<ZQPriceDetailVC*>(app.topScreen());
    ASSERT_NE(quote, nullptr);
    EXPECT_EQ(quote->Price.text(), "18");
    EXPECT_EQ(quote->Cate.text(), "1");
    EXPECT_EQ(quote->cityName.text(), city);
    EXPECT_FALSE(quote->City.text().empty());
    ASSERT_NE(quote->insuranceAry, nullptr);
    // The quote list gets one coverage per chooser row.
    EXPECT_EQ(quote->insuranceAry->size(), workbench().chooser()->choice().rowCount());
    answered();
}

TEST_F(WorkbenchTest, TheAgentCheckRefreshesTheFirstPageCoveragesAndFigures)
{
    // start() alone asks for page 1 twice and the figures twice, the last figures request carrying
    // the session token.
    start();
    EXPECT_EQ(incomeAsked("Page"), (Strings{"1:1", "1:1"}));
    EXPECT_EQ(app.requestsTo(kFiguresPath).size(), 2U);
    EXPECT_EQ(app.requestsTo(kFiguresPath).back().field("Token"), std::string(apptest::AppSession::kToken));
}

} // namespace
