// A list with tabs on the list base, as the order list and the workbench's
// income records build theirs: each tab pages on its own, a late page is
// dropped, and an answer goes to the tab that asked for it.

#include "api/endpoints/ZQOrderListHttp.h"
#include "platform/ui/Button.h"
#include "shell/ZQBaseTableViewController.h"
#include "shell/ZQNavigationController.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Path of every list request; asked() reads the fields of the requests sent to it.
constexpr const char* kListPath = "safe/order/list";
using Strings = std::vector<std::string>;

// "我的订单" with its three tabs, each asking for its own order set.
class OrderTabs : public ZQBaseTableViewController {
public:
    // Indexed by tab: title i labels button i, and status i goes out as OrderStatus while tab i is
    // current, e.g. "1/0" for the first page of the second tab.
    static constexpr std::array<const char*, 3> kTitles = {"全部", "已完成", "待付款"};
    static constexpr std::array<const char*, 3> kStatus = {"-1", "0", "1"};

    [[nodiscard]] std::string className() const override { return "OrderTabs"; }

    void viewDidLoad() override
    {
        ZQBaseTableViewController::viewDidLoad();
        setTitle("我的订单");
        const ui::Rect bounds = view()->bounds();
        // Three 125-wide buttons side by side at x 0, 125 and 250; tab is captured by value, so
        // each calls select with its own index.
        for (int tab = 0; tab < 3; ++tab) {
            auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(tab * 125, 0, 125, 44));
            button->setTitle(kTitles[tab], ui::ControlState::Normal);
            button->addTarget(
                weak_from_this(), [this, tab](ui::Control&) { select(tab); }, ui::TouchUpInside);
            view()->addSubview(button);
        }
        // The layout's table, under the tabs.
        auto table = std::make_shared<ui::TableView>(ui::Rect(0, 44, bounds.width(), bounds.height() - 44));
        view()->addSubview(table);
        // Handed to the base, which fills it through cellForRowAtIndexPath; the table sits below
        // the 44-high button row.
        setTableView(table);
        setHeader(std::make_shared<ui::RefreshHeader>());
        setFooter(std::make_shared<ui::LoadMoreFooter>());
        // Only the first tab asks on load; the third tab, never selected, still has loaded page 0
        // at the end of the first test.
        loadPage(paging().firstPage());
    }

    // The base reaches pages through this, so changing current_ changes which tab's loaded page
    // and rows it reads and writes.
    ZQPaging& paging() override { return tabs_[current_]; }

    void loadPage(int page) override
    {
        auto http = ZQOrderListHttp::create();
        http->parameter()->setPage(core::Value(std::to_string(page)));
        // Read at send time, so the status matches the tab that is current when the request goes
        // out.
        http->parameter()->setOrderStatus(core::Value(kStatus[current_]));
        // The tests expect the answer to land in the tab current at this call, even if another tab
        // was selected before it came back.
        requestPage(http, page);
    }

    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override
    {
        auto cell = ZQBaseTableViewController::cellForRowAtIndexPath(table, path);
        // Rows that are not order objects never get here: with a string and a number in List, the
        // table has zero rows.
        cell->textLabel().setText(rowAt<OrderListData>(path)->Title().text());
        return cell;
    }

    [[nodiscard]] const ZQPaging& tab(int index) const { return tabs_[index]; }

private:
    void select(int tab)
    {
        // Tapping the tab already shown neither reloads nor sends anything.
        if (tab == current_) {
            return;
        }
        current_ = tab;
        // Returning to a tab shows its kept rows at once, with no new request: the first test's
        // asked() has no second "1/-1" before "2/-1".
        showCurrentTab();
    }

    // One paging state per tab, indexed like kTitles.
    std::array<ZQPaging, 3> tabs_;
    int current_ = 0;
};

// An answer of "safe/order/list" with orders of these titles.
std::string orders(std::initializer_list<const char*> titles, int total)
{
    std::string rows;
    for (const char* title : titles) {
        // Rows are joined with commas, each with SafeOrderID "9" and the given title.
        rows += std::string(rows.empty() ? "" : ",") + R"({"SafeOrderID":"9","Title":")" + title + R"("})";
    }
    // Total goes out as text. For orders({"交强险", "商业险"}, 3), two rows of three are loaded, so the
    // footer stays up; orders({"洗车券"}, 1) loads all and hides it.
    return R"({"flag":1,"msg":"","data":{"List":[)" + rows + R"(],"Total":")" + std::to_string(total) + R"("}})";
}

class TabbedListTest : public testing::Test {
protected:
    void open(const std::string& firstPage)
    {
        // Registered before show, since showing loads the first page at once.
        app.answer(kListPath, firstPage);
        app.show(std::make_shared<ZQNavigationController>(list));
        app.waitForAnswers();
    }

    Strings rowTexts() const
    {
        Strings texts;
        // Only visible cells are read, enough for the few rows these tests load.
        for (auto* cell : list->tableView()->visibleCells()) {
            texts.push_back(cell->textLabel().text());
        }
        return texts;
    }

    // "Page/OrderStatus" of each list request, in order.
    Strings asked() const
    {
        Strings pages;
        for (const auto& request : app.requestsTo(kListPath)) {
            // A request without one of the fields gives an empty part, as in "2/".
            pages.push_back(request.field("Page").value_or("") + "/" + request.field("OrderStatus").value_or(""));
        }
        return pages;
    }

    // The same response answerRaw takes: status, content type, body and delay in milliseconds.
    static fixture::Response json(const std::string& body, int delayMs = 0)
    {
        return {200, "application/json; charset=utf-8", body, delayMs};
    }

    apptest::AppDriver app;
    std::shared_ptr<OrderTabs> list = std::make_shared<OrderTabs>();
};

TEST_F(TabbedListTest, EachTabPagesOnItsOwnAndKeepsItsRows)
{
    open(orders({"交强险", "商业险"}, 3));
    EXPECT_EQ(rowTexts(), (Strings{"交强险", "商业险"}));
    EXPECT_FALSE(list->footer()->isHidden());

    app.answer(kListPath, orders({"洗车券"}, 1));
    app.tap("已完成");
    app.waitForAnswers();
    EXPECT_EQ(rowTexts(), Strings{"洗车券"});
    // One row of one ends this tab, while the first tab's footer state is kept apart.
    EXPECT_TRUE(list->footer()->isHidden());

    // Back on the first tab: its rows at once, and its own next page.
    app.tap("全部");
    EXPECT_EQ(rowTexts(), (Strings{"交强险", "商业险"}));
    EXPECT_FALSE(list->footer()->isHidden());
    app.answer(kListPath, orders({"车船税"}, 3));
    // Pulls page 2 for the first tab; its answer, one more row of three, completes that tab and
    // hides the footer.
    EXPECT_TRUE(app.pullUpToLoadMore(*list->tableView()));
    app.waitForAnswers();
    EXPECT_EQ(rowTexts(), (Strings{"交强险", "商业险", "车船税"}));
    EXPECT_TRUE(list->footer()->isHidden());

    // Three requests in all: switching back to the first tab sent nothing.
    EXPECT_EQ(asked(), (Strings{"1/-1", "1/0", "2/-1"}));
    EXPECT_EQ(list->tab(0).loadedPage(), 2);
    EXPECT_EQ(list->tab(1).loadedPage(), 1);
    EXPECT_EQ(list->tab(2).loadedPage(), 0);
}

TEST_F(TabbedListTest, APageThatComesAfterAPullDownIsDropped)
{
    open(orders({"交强险"}, 5));
    // Page 2 takes its time; meanwhile the list is pulled down.
    app.answerRawInTurn(kListPath, {json(orders({"迟到的第二页"}, 5), 400), json(orders({"新的第一页"}, 5))});
    // answerRawInTurn hands these out in request order: page 2 gets the 400 ms answer, the refresh
    // gets the prompt one.
    EXPECT_TRUE(app.pullUpToLoadMore(*list->tableView()));
    // Waits until page 2 is out before the pull-down, so the two answers go to the intended
    // requests.
    ASSERT_TRUE(app.service().waitForRequests(2, uitest::kCompletionMs));
    EXPECT_TRUE(app.pullToRefresh(*list->tableView()));
    app.waitForAnswers();

    EXPECT_EQ(asked(), (Strings{"1/-1", "2/-1", "1/-1"}));
    // The late page 2 came after the refresh and is dropped: its row is not added, and the loaded
    // page stays 1.
    EXPECT_EQ(rowTexts(), Strings{"新的第一页"});
    EXPECT_EQ(list->paging().loadedPage(), 1);
    // Neither header nor footer is left spinning by the dropped answer.
    EXPECT_FALSE(list->header()->isRefreshing());
    EXPECT_FALSE(list->footer()->isRefreshing());
}

TEST_F(TabbedListTest, AnAnswerGoesToTheTabThatAskedForIt)
{
    open(orders({"交强险"}, 5));
    // Page 2 of the first tab answers after 300 ms; the second tab's first page, asked right
    // after, answers at once.
    app.answerRawInTurn(kListPath, {json(orders({"商业险"}, 5), 300), json(orders({"洗车券"}, 1))});
    EXPECT_TRUE(app.pullUpToLoadMore(*list->tableView()));
    ASSERT_TRUE(app.service().waitForRequests(2, uitest::kCompletionMs));
    app.tap("已完成");
    app.waitForAnswers();

    // The second tab shows only its own row, and the late page 2 went to the first tab.
    EXPECT_EQ(rowTexts(), Strings{"洗车券"});
    app.tap("全部");
    EXPECT_EQ(rowTexts(), (Strings{"交强险", "商业险"}));
}

TEST_F(TabbedListTest, AFailedPageKeepsTheRowsAndIsAskedForAgain)
{
    open(orders({"交强险"}, 2));
    // A failed page 2: the toast shows, the footer stops and page 1's rows stay.
    app.answerRaw(kListPath, {500, "text/plain", "down", 0});
    EXPECT_TRUE(app.pullUpToLoadMore(*list->tableView()));
    app.waitForAnswers();
    EXPECT_EQ(app.toastTexts(), Strings{"请求失败..."});
    EXPECT_FALSE(list->footer()->isRefreshing());
    EXPECT_EQ(rowTexts(), Strings{"交强险"});

    // A flag 0 refresh also keeps the rows and toasts the msg.
    app.answer(kListPath, R"({"flag":0,"msg":"系统繁忙","data":null})");
    EXPECT_TRUE(app.pullToRefresh(*list->tableView()));
    app.waitForAnswers();
    EXPECT_EQ(rowTexts(), Strings{"交强险"});
    EXPECT_EQ(app.toastTexts().back(), "系统繁忙");

    app.answer(kListPath, orders({"商业险"}, 2));
    // The loaded page is still 1, so the next pull-up asks for page 2 again.
    EXPECT_TRUE(app.pullUpToLoadMore(*list->tableView()));
    app.waitForAnswers();
    EXPECT_EQ(rowTexts(), (Strings{"交强险", "商业险"}));
    EXPECT_EQ(asked(), (Strings{"1/-1", "2/-1", "1/-1", "2/-1"}));
    app.advance(2500); // the toasts
}

TEST_F(TabbedListTest, AnEmptyLaterPageEndsTheListWhateverTheTotalSays)
{
    open(orders({"交强险"}, 5));
    // Zero rows with Total 5: the empty page alone hides the footer.
    app.answer(kListPath, orders({}, 5));
    EXPECT_TRUE(app.pullUpToLoadMore(*list->tableView()));
    app.waitForAnswers();
    EXPECT_TRUE(list->footer()->isHidden());
    EXPECT_EQ(rowTexts(), Strings{"交强险"});
}

TEST_F(TabbedListTest, RowsOfAnotherShapeDrawNoRow)
{
    // List holds a string and a number, not order objects.
    open(R"({"flag":1,"msg":"","data":{"List":["交强险",7],"Total":"2"}})");
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(rowTexts().empty());
}

} // namespace
