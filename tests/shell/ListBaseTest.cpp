// The list bases as a person uses a paged list: rows page in from the
// service until the total is reached, the pull-down starts again from page
// one, and the refresh views say what a pull will do.

#include "api/endpoints/ZQMyMessageHttp.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/RefreshLastUpdated.h"
#include "shell/ZQMultipleSectionTableViewController.h"
#include "shell/ZQNavigationController.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kMessagesPath = "safe/message/index";

// A message list as the list screens of the app build one on the bases.
class MessageList : public ZQBaseTableViewController {
public:
    [[nodiscard]] std::string className() const override { return "MessageList"; }

    void viewDidLoad() override
    {
        ZQBaseTableViewController::viewDidLoad();
        setTitle("消息中心");
        setHeader(std::make_shared<ui::RefreshHeader>());
        setFooter(std::make_shared<ui::LoadMoreFooter>());
        setPageKeys("message_detail", "total_count");
        loadPage(paging().firstPage());
    }

    void loadPage(int page) override
    {
        auto http = ZQMyMessageHttp::create();
        http->parameter()->setPage(core::Value(std::to_string(page)));
        requestPage(http, page);
    }

    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override
    {
        auto cell = ZQBaseTableViewController::cellForRowAtIndexPath(table, path);
        cell->textLabel().setText(rowAt<MessageData>(path)->Title().text());
        return cell;
    }
};

std::string page(std::initializer_list<const char*> titles, int total)
{
    std::string rows;
    for (const char* title : titles) {
        rows += std::string(rows.empty() ? "" : ",") + R"({"MessageID":"1","Title":")" + title + R"("})";
    }
    return R"({"flag":1,"msg":"","data":{"message_detail":[)" + rows + R"(],"total_count":")" +
           std::to_string(total) + R"("}})";
}

class ListBaseTest : public testing::Test {
protected:
    std::vector<std::string> rowTexts() const
    {
        std::vector<std::string> texts;
        for (auto* cell : list->tableView()->visibleCells()) {
            texts.push_back(cell->textLabel().text());
        }
        return texts;
    }

    void open(const std::string& firstPage)
    {
        app.answer(kMessagesPath, firstPage);
        app.show(std::make_shared<ZQNavigationController>(list));
        app.waitForAnswers();
    }

    // The finger pulls the list down (up, when negative) by `distance` and
    // holds it there.
    void hold(double distance) { EXPECT_TRUE(app.dragAndHold(*list->tableView(), 0, distance)); }

    // The finger goes back to where it started and leaves the list.
    void putBack(double distance)
    {
        hold(-distance);
        app.letGo(*list->tableView());
        app.advance(ui::kScrollAnimationMs);
    }

    apptest::AppDriver app;
    std::shared_ptr<MessageList> list = std::make_shared<MessageList>();
};

TEST_F(ListBaseTest, PagesLoadUntilTheTotalAndAPullDownStartsAgain)
{
    open(page({"保单已生成", "积分到账"}, 3));
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"保单已生成", "积分到账"}));
    EXPECT_FALSE(list->footer()->isHidden());
    // Two rows are shorter than the list: the footer waits just under its
    // visible area, out of sight until a pull brings it up.
    EXPECT_EQ(list->footer()->frame().y(), list->tableView()->bounds().height());
    EXPECT_FALSE(app.isShowing("上拉可以加载更多数据"));

    app.answer(kMessagesPath, page({"活动提醒"}, 3));
    EXPECT_TRUE(app.pullUpToLoadMore(*list->tableView()));
    app.waitForAnswers();
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"保单已生成", "积分到账", "活动提醒"}));
    EXPECT_TRUE(list->footer()->isHidden());
    EXPECT_FALSE(list->footer()->isRefreshing());

    app.answer(kMessagesPath, page({"新消息"}, 1));
    EXPECT_TRUE(app.pullToRefresh(*list->tableView()));
    app.waitForAnswers();
    EXPECT_EQ(rowTexts(), std::vector<std::string>{"新消息"});
    EXPECT_EQ(list->dataSource()->size(), 1u);

    std::vector<std::string> pages;
    for (const auto& request : app.requestsTo(kMessagesPath)) {
        pages.push_back(request.field("Page").value_or(""));
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "1"}));
}

TEST_F(ListBaseTest, AFailedPageStopsTheRefreshAndKeepsTheRows)
{
    open(page({"保单已生成"}, 5));
    app.answerRaw(kMessagesPath, {500, "text/plain", "down", 0});
    EXPECT_TRUE(app.pullUpToLoadMore(*list->tableView()));
    app.waitForAnswers();
    EXPECT_FALSE(list->footer()->isRefreshing());
    EXPECT_EQ(rowTexts(), std::vector<std::string>{"保单已生成"});
    // The failed page is asked for again by the next pull.
    EXPECT_EQ(list->paging().loadedPage(), 1);
    app.answer(kMessagesPath, page({"积分到账"}, 5));
    EXPECT_TRUE(app.pullUpToLoadMore(*list->tableView()));
    app.waitForAnswers();
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"保单已生成", "积分到账"}));
    EXPECT_EQ(app.requestsTo(kMessagesPath).back().field("Page"), "2");
    app.advance(2500); // the failure's toast
}

TEST_F(ListBaseTest, EmptyListShowsOneSectionWithoutRows)
{
    open(page({}, 0));
    EXPECT_EQ(list->tableView()->numberOfSections(), 1);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(list->footer()->isHidden());
}

TEST_F(ListBaseTest, RefreshViewsSayWhatAPullWillDo)
{
    open(page({"保单已生成"}, 5));
    // The service takes a moment over later pages, so that the text of a
    // running refresh can be read.
    app.answerRaw(kMessagesPath, {200, "application/json; charset=utf-8", page({"保单已生成"}, 5), 200});
    struct Case {
        double pulled; // down; negative: up from the end
        bool released;
        const char* text;
    };
    const Case cases[] = {
        {0, false, "上拉可以刷新"},           {40, false, "上拉可以刷新"},
        {80, false, "松开立即刷新"},          {80, true, "正在刷新..."},
        {-40, false, "上拉可以加载更多数据"}, {-80, false, "松开立即加载更多数据"},
        {-80, true, "正在加载数据..."},
    };
    const auto strip = [this](bool header) -> const ui::RefreshView& {
        if (header) {
            return *list->header();
        }
        return *list->footer();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pulled);
        const ui::RefreshView& view = strip(c.pulled >= 0);
        hold(c.pulled);
        if (c.released) {
            app.letGo(*list->tableView());
        }
        EXPECT_EQ(view.statusLabel().text(), c.text);
        EXPECT_EQ(view.frame().size, (ui::Size{375, 65}));
        if (c.pulled != 0) {
            EXPECT_TRUE(app.isShowing(c.text));
        }
        if (c.released) {
            app.waitForAnswers();
            app.advance(ui::kScrollAnimationMs);
        } else {
            putBack(c.pulled);
        }
    }
}

TEST_F(ListBaseTest, LastUpdateLineNamesTodayThisYearOrTheFullDate)
{
    // 2026-03-10 12:00 in Shanghai.
    const double now = 1773115200;
    struct Case {
        double refreshed;
        const char* text;
    };
    const Case cases[] = {
        {now - 2 * 3600, "最后更新：今天 10:00"},
        {now - 86400, "最后更新：03-09 12:00"},
        {now - 100 * 86400, "最后更新：2025-11-30 12:00"},
    };
    for (const auto& c : cases) {
        ui::RefreshLastUpdated::record(core::Date{c.refreshed});
        EXPECT_EQ(ui::RefreshLastUpdated::text(core::Date{now}), c.text);
    }
}

TEST_F(ListBaseTest, TheLastRefreshTimeIsSharedByEveryHeaderAndKept)
{
    open(page({"保单已生成"}, 1));
    // No refresh has ended yet: the line under the status stays empty.
    hold(30);
    EXPECT_EQ(list->header()->lastUpdatedLabel().text(), "");
    putBack(30);

    // The virtual clock starts at 2026-01-01 08:00 in Shanghai.
    app.advance(90'000);
    EXPECT_TRUE(app.pullToRefresh(*list->tableView()));
    app.waitForAnswers();
    hold(30);
    EXPECT_EQ(list->header()->lastUpdatedLabel().text(), "最后更新：今天 08:01");
    putBack(30);

    // Another list, after the app has started again, shows the same time.
    core::UserDefaults::resetStandard();
    list = std::make_shared<MessageList>();
    open(page({"保单已生成"}, 1));
    hold(30);
    EXPECT_EQ(list->header()->lastUpdatedLabel().text(), "最后更新：今天 08:01");
    EXPECT_TRUE(app.isShowing("最后更新：今天 08:01"));
    putBack(30);
}

// The grouped list asks for its sections on each appearance while it has none.
class Sections : public ZQMultipleSectionTableViewController {
public:
    int asked = 0;
    bool fill = false;
    void loadDataSource() override
    {
        ++asked;
        if (!fill) {
            return;
        }
        auto rows = std::make_shared<core::List>(std::vector<core::Value>{"a", "b"});
        dataSource()->append(core::Value(rows));
        dataSource()->append(core::Value::newList());
    }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override
    {
        return table.dequeueReusableCell("row", path);
    }
};

TEST_F(ListBaseTest, GroupedListAsksForSectionsUntilItHasThem)
{
    auto grouped = std::make_shared<Sections>();
    auto other = std::make_shared<ZQViewController>();
    auto navigation = std::make_shared<ZQNavigationController>(grouped);
    app.show(navigation);
    EXPECT_EQ(grouped->asked, 1);
    EXPECT_EQ(grouped->tableView()->style(), ui::TableView::Style::Grouped);

    grouped->fill = true;
    navigation->pushViewController(other, false);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(grouped->asked, 2);
    grouped->tableView()->reloadData();
    EXPECT_EQ(grouped->tableView()->numberOfSections(), 2);
    EXPECT_EQ(grouped->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(grouped->tableView()->numberOfRowsInSection(1), 0);

    navigation->pushViewController(other, false);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(grouped->asked, 2);
}

} // namespace
