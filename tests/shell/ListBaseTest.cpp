// The list bases as a person uses a paged list: rows page in from the
// service until the total is reached, the pull-down starts again from page
// one, and the refresh views say what a pull will do.

#include "api/endpoints/ZQMyMessageHttp.h"
#include "platform/core/RunLoop.h"
#include "shell/ZQMultipleSectionTableViewController.h"
#include "shell/ZQNavigationController.h"
#include "tests/shell/Driver.h"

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
        setHeader(std::make_shared<shellkit::RefreshView>(shellkit::RefreshView::Kind::Header));
        setFooter(std::make_shared<shellkit::RefreshView>(shellkit::RefreshView::Kind::Footer));
        request();
    }

    void refreshViewBeginRefreshing(shellkit::RefreshView& began) override
    {
        if (began.kind() == shellkit::RefreshView::Kind::Header) {
            restartPaging();
        }
        request();
    }

    std::shared_ptr<shellkit::TableViewCell> cellForRowAtIndexPath(shellkit::TableView& table,
                                                                   shellkit::IndexPath path) override
    {
        auto cell = table.dequeueReusableCell("message");
        const auto message = dataSource()->at(static_cast<std::size_t>(path.row)).as<MessageData>();
        cell->textLabel().setText(message->Title().text());
        return cell;
    }

private:
    void request()
    {
        http_->parameter()->setPage(core::Value(std::to_string(currentPage())));
        http_->getDataWithCompletionBlock(whileAlive(&MessageList::answered), whileAlive(&MessageList::failed));
    }
    void answered()
    {
        const auto& answer = *http_->resultModel();
        appendPage(answer.message_detail().list(), answer.total_count().intValue());
    }
    void failed(const net::Error&) { endRefreshing(); }

    std::shared_ptr<ZQMyMessageHttp> http_ = ZQMyMessageHttp::create();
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

    void pull(shellkit::RefreshView& view)
    {
        view.pull(80);
        view.release();
        app.waitForAnswers();
    }

    shelltest::Driver app;
    std::shared_ptr<MessageList> list = std::make_shared<MessageList>();
};

TEST_F(ListBaseTest, PagesLoadUntilTheTotalAndAPullDownStartsAgain)
{
    app.answer(kMessagesPath, page({"保单已生成", "积分到账"}, 3));
    app.show(std::make_shared<ZQNavigationController>(list));
    app.waitForAnswers();
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"保单已生成", "积分到账"}));
    EXPECT_FALSE(list->footer()->isHidden());
    EXPECT_EQ(list->footer()->frame().y(), 88);

    app.answer(kMessagesPath, page({"活动提醒"}, 3));
    pull(*list->footer());
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"保单已生成", "积分到账", "活动提醒"}));
    EXPECT_TRUE(list->footer()->isHidden());
    EXPECT_FALSE(list->footer()->isRefreshing());

    app.answer(kMessagesPath, page({"新消息"}, 1));
    pull(*list->header());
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
    app.answer(kMessagesPath, page({"保单已生成"}, 5));
    app.show(std::make_shared<ZQNavigationController>(list));
    app.waitForAnswers();
    app.answerRaw(kMessagesPath, {500, "text/plain", "down", 0});
    pull(*list->footer());
    EXPECT_FALSE(list->footer()->isRefreshing());
    EXPECT_EQ(rowTexts(), std::vector<std::string>{"保单已生成"});
    EXPECT_EQ(list->currentPage(), 2);
}

TEST_F(ListBaseTest, EmptyListShowsOneSectionWithoutRows)
{
    app.answer(kMessagesPath, page({}, 0));
    app.show(std::make_shared<ZQNavigationController>(list));
    app.waitForAnswers();
    EXPECT_EQ(list->tableView()->numberOfSections(), 1);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(list->footer()->isHidden());
}

TEST_F(ListBaseTest, RefreshViewsSayWhatAPullWillDo)
{
    struct Case {
        shellkit::RefreshView::Kind kind;
        double pulled;
        bool released;
        const char* text;
    };
    using Kind = shellkit::RefreshView::Kind;
    const Case cases[] = {
        {Kind::Header, 0, false, "上拉可以刷新"},      {Kind::Header, 40, false, "上拉可以刷新"},
        {Kind::Header, 80, false, "松开立即刷新"},     {Kind::Header, 80, true, "正在刷新..."},
        {Kind::Footer, 40, false, "上拉可以加载更多数据"}, {Kind::Footer, 80, false, "松开立即加载更多数据"},
        {Kind::Footer, 80, true, "正在加载数据..."},
    };
    for (const auto& c : cases) {
        shellkit::RefreshView view(c.kind);
        view.pull(c.pulled);
        if (c.released) {
            view.release();
        }
        EXPECT_EQ(view.statusLabel().text(), c.text);
        EXPECT_EQ(view.frame().size, (ui::Size{375, 65}));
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
        EXPECT_EQ(shellkit::RefreshView::lastUpdateText(c.refreshed, now), c.text);
    }
}

TEST_F(ListBaseTest, TheLastRefreshTimeIsSharedByEveryHeaderAndKept)
{
    shellkit::RefreshView first(shellkit::RefreshView::Kind::Header);
    EXPECT_EQ(first.lastUpdateLabel().text(), "");
    first.beginRefreshing();
    app.advance(90'000);
    first.endRefreshing();
    // The virtual clock starts at 2026-01-01 08:00 in Shanghai.
    EXPECT_EQ(first.lastUpdateLabel().text(), "最后更新：今天 08:01");

    shellkit::RefreshView later(shellkit::RefreshView::Kind::Header);
    EXPECT_EQ(later.lastUpdateLabel().text(), "最后更新：今天 08:01");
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
    std::shared_ptr<shellkit::TableViewCell> cellForRowAtIndexPath(shellkit::TableView& table,
                                                                   shellkit::IndexPath) override
    {
        return table.dequeueReusableCell("row");
    }
};

TEST_F(ListBaseTest, GroupedListAsksForSectionsUntilItHasThem)
{
    auto grouped = std::make_shared<Sections>();
    auto other = std::make_shared<ZQViewController>();
    auto navigation = std::make_shared<ZQNavigationController>(grouped);
    app.show(navigation);
    EXPECT_EQ(grouped->asked, 1);
    EXPECT_EQ(grouped->tableView()->style(), shellkit::TableView::Style::Grouped);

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
