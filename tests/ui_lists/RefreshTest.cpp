/*
 * Tests pull-to-refresh and load-more on a paged table whose answers come from a delayed fake
 * server. PagedList owns the table, a RefreshHeader and a LoadMoreFooter attached to it, and is
 * the delegate of all three as well as the table's data source. A refresh from either view calls
 * requestPage, which posts the answer on the main run loop kAnswerDelayMs later. answered then
 * ends both refreshes, rebuilds or extends rows, and hides the footer once rows reach the total.
 * RefreshTest's open attaches a list and waits out the first answer, and its pull helpers drive
 * drags through the table.
 */
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RefreshLastUpdated.h"
#include "platform/ui/TableView.h"
#include "tests/ui_lists/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The tests advance exactly this much to receive a pending answer.
constexpr core::Millis kAnswerDelayMs = 500;

// A paging list screen as the mall list is one: a table with the pull-down
// header and the pull-up footer, asking a server for pages of ten of a
// total, hiding the footer once it holds them all.
class PagedList : public ui::TableViewDataSource,
                  public ui::TableViewDelegate,
                  public ui::RefreshViewDelegate,
                  public std::enable_shared_from_this<PagedList> {
public:
    explicit PagedList(int total) : total_(total) {}

    void attach(ui::View& screenView)
    {
        table = std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 600});
        screenView.addSubview(table);
        // Every link back to the list is weak, so the list must already be in a shared_ptr when
        // attach runs.
        table->setDataSource(weak_from_this());
        table->setDelegate(weak_from_this());
        header = std::make_shared<ui::RefreshHeader>();
        header->setScrollView(table);
        header->setDelegate(weak_from_this());
        footer = std::make_shared<ui::LoadMoreFooter>();
        footer->setScrollView(table);
        footer->setDelegate(weak_from_this());
        // The first page is asked for at once; its rows arrive only after kAnswerDelayMs.
        requestPage(1);
    }

    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(rows.size()); }

    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) override
    {
        auto cell = tableView.dequeueReusableCell("product", path);
        cell->textLabel().setText(rows[static_cast<std::size_t>(path.row)]);
        return cell;
    }

    void refreshViewBeginRefreshing(ui::RefreshView& view) override
    {
        // The header always restarts from page 1; the footer asks for the page after the last one
        // answered.
        if (&view == header.get()) {
            requestPage(1);
            return;
        }
        requestPage(page_ + 1);
    }

    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::RefreshHeader> header;
    std::shared_ptr<ui::LoadMoreFooter> footer;
    std::vector<std::string> rows;
    std::vector<int> pagesAsked;

private:
    // The server answers after a while on the clock.
    void requestPage(int page)
    {
        pagesAsked.push_back(page);
        // The post is given the list's weak pointer as its owner, and page is copied into the
        // task.
        core::RunLoop::main().postAfter(kAnswerDelayMs, weak_from_this(), [this, page] { answered(page); });
    }

    void answered(int page)
    {
        // Both views are ended whichever one asked, so neither is left refreshing by this answer.
        header->endRefreshing();
        footer->endRefreshing();
        // Page 1 replaces the rows; any other page appends to them.
        if (page == 1) {
            rows.clear();
        }
        page_ = page;
        // Page p adds indexes (p - 1) * 10 up to p * 10 or the total, whichever is smaller: with a
        // total of 25, page 3 adds 20 to 24 only.
        for (int i = (page - 1) * 10; i < std::min(page * 10, total_); ++i) {
            rows.push_back("商品" + std::to_string(i));
        }
        // The footer is hidden exactly when every row is loaded, and shown again whenever fewer
        // rows than the total are held.
        footer->setHidden(static_cast<int>(rows.size()) == total_);
        table->reloadData();
    }

    int total_;
    int page_ = 0;
};

class RefreshTest : public liststest::Stage {
protected:
    void open(int total)
    {
        list = std::make_shared<PagedList>(total);
        list->attach(screenView());
        app.advance(kAnswerDelayMs);
    }

    // The finger pulls the list down by `distance` and holds it there.
    void pullDown(double distance)
    {
        list->table->beginDragging();
        list->table->dragBy(0, distance);
    }

    // Scrolls to the end of the list and pushes it up by `distance` more.
    void pullUpAtEnd(double distance)
    {
        // end is how far the list still is from its bottom; dragging by end + distance reaches the
        // bottom and then goes distance further.
        const double end = list->table->maximumOffset().y - list->table->contentOffset().y;
        list->table->dragAndRelease(0, -(end + distance));
    }

    std::shared_ptr<PagedList> list;
};

TEST_F(RefreshTest, HeaderTextFollowsHowFarTheListIsPulled)
{
    open(5);
    struct Case {
        double distance;
        const char* text;
        // Whether the label has come down into the window.
        bool seen;
    };
    // The text changes between 64 and 65 points of pull. At 20 the label is still above the
    // window, so the description does not list it.
    const Case cases[] = {
        {20, "上拉可以刷新", false}, {64, "上拉可以刷新", true}, {65, "松开立即刷新", true}, {120, "松开立即刷新", true}};
    for (const auto& c : cases) {
        pullDown(c.distance);
        EXPECT_EQ(list->header->statusLabel().text(), c.text) << c.distance;
        EXPECT_EQ(app.describe().find(std::string("Label \"") + c.text + "\"") != std::string::npos, c.seen)
            << app.describe();
        // Dragging back before letting go keeps each case short of a refresh, so only the first
        // page is ever asked for.
        list->table->dragBy(0, -c.distance);
        list->table->endDragging();
    }
    EXPECT_EQ(list->pagesAsked, (std::vector<int>{1}));
}

TEST_F(RefreshTest, LettingGoPastTheThresholdRefreshesUntilTheAnswerComes)
{
    open(5);
    pullDown(80);
    list->table->endDragging();
    EXPECT_EQ(list->header->statusLabel().text(), "正在刷新...");
    // Letting go past the threshold asks for page 1 again at once.
    EXPECT_EQ(list->pagesAsked, (std::vector<int>{1, 1}));
    // The header stays in view while refreshing.
    app.advance(ui::kScrollAnimationMs);
    // While refreshing, the table rests at minus the header's height, which keeps the header in
    // view.
    EXPECT_EQ(list->table->contentOffset().y, -ui::RefreshView::kHeight);
    EXPECT_NE(app.describe().find("Label \"正在刷新...\""), std::string::npos);

    app.advance(kAnswerDelayMs);
    EXPECT_EQ(list->header->state(), ui::RefreshView::State::Idle);
    EXPECT_EQ(list->table->contentOffset().y, 0);
    // Back out of view, the header's texts no longer show.
    EXPECT_EQ(app.describe().find("上拉可以刷新"), std::string::npos);
}

TEST_F(RefreshTest, LettingGoShortOfTheThresholdDoesNothing)
{
    open(5);
    pullDown(50);
    list->table->endDragging();
    app.advance(ui::kScrollAnimationMs);
    EXPECT_EQ(list->header->state(), ui::RefreshView::State::Idle);
    EXPECT_EQ(list->pagesAsked, (std::vector<int>{1}));
    EXPECT_EQ(list->table->contentOffset().y, 0);
}

TEST_F(RefreshTest, RefreshFromCodeShowsTheHeaderAndAsksOnce)
{
    open(5);
    list->header->beginRefreshing();
    // A second beginRefreshing while one is already under way asks nothing more.
    list->header->beginRefreshing();
    EXPECT_EQ(list->pagesAsked, (std::vector<int>{1, 1}));
    EXPECT_EQ(list->table->contentOffset().y, -ui::RefreshView::kHeight);
    EXPECT_NE(app.describe().find("Label \"正在刷新...\""), std::string::npos);
    app.advance(kAnswerDelayMs);
    EXPECT_FALSE(list->header->isRefreshing());
}

TEST_F(RefreshTest, PullingUpLoadsPageAfterPageAndStopsAtTheTotal)
{
    // A total of 25 arrives as pages of 10, 10 and 5.
    open(25);
    ASSERT_EQ(list->rows.size(), 10u);

    pullUpAtEnd(80);
    EXPECT_EQ(list->footer->statusLabel().text(), "正在加载数据...");
    EXPECT_EQ(list->pagesAsked, (std::vector<int>{1, 2}));
    app.advance(kAnswerDelayMs);
    EXPECT_EQ(list->rows.size(), 20u);
    EXPECT_EQ(list->footer->state(), ui::RefreshView::State::Idle);

    pullUpAtEnd(80);
    app.advance(kAnswerDelayMs);
    EXPECT_EQ(list->rows.size(), 25u);
    // With all 25 rows in, answered has hidden the footer.
    EXPECT_TRUE(list->footer->isHidden());

    // Everything is there: pulling up again asks nothing.
    pullUpAtEnd(80);
    app.advance(kAnswerDelayMs);
    EXPECT_EQ(list->pagesAsked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list->rows.size(), 25u);
}

TEST_F(RefreshTest, FooterTextFollowsHowFarTheListIsPulledUp)
{
    open(25);
    const double end = list->table->maximumOffset().y;
    list->table->setContentOffset({0, end});
    list->table->beginDragging();
    // 30 points past the end gives the first text; 40 more, 70 in all, gives the release text.
    list->table->dragBy(0, -30);
    EXPECT_EQ(list->footer->statusLabel().text(), "上拉可以加载更多数据");
    EXPECT_NE(app.describe().find("Label \"上拉可以加载更多数据\""), std::string::npos);
    list->table->dragBy(0, -40);
    EXPECT_EQ(list->footer->statusLabel().text(), "松开立即加载更多数据");
}

TEST_F(RefreshTest, NoMoreDataStopsTheFooterUntilReset)
{
    open(25);
    // With no more data, the footer shows its final text and asks nothing, until resetNoMoreData.
    list->footer->endRefreshingWithNoMoreData();
    pullUpAtEnd(80);
    EXPECT_EQ(list->footer->statusLabel().text(), "没有更多数据了");
    EXPECT_EQ(list->pagesAsked, (std::vector<int>{1}));
    app.advance(ui::kScrollAnimationMs);
    list->footer->resetNoMoreData();
    pullUpAtEnd(80);
    EXPECT_EQ(list->pagesAsked, (std::vector<int>{1, 2}));
    app.advance(kAnswerDelayMs);
    EXPECT_EQ(list->rows.size(), 20u);
}

TEST_F(RefreshTest, LastUpdateLineShowsWhenTheLastRefreshEnded)
{
    open(5);
    // No refresh has ever ended: the line stays empty.
    pullDown(30);
    // Before any refresh has ended, the last-updated label is empty.
    EXPECT_EQ(list->header->lastUpdatedLabel().text(), "");
    list->table->dragBy(0, -30);
    list->table->endDragging();

    // The virtual clock starts at 2026-01-01 08:00 in Shanghai; the refresh
    // ends half a second after letting go.
    list->header->beginRefreshing();
    app.advance(kAnswerDelayMs);
    struct Case {
        core::Millis later;
        const char* text;
    };
    const Case cases[] = {
        {0, "最后更新：今天 08:00"},
        {15LL * 3600 * 1000, "最后更新：今天 08:00"},          // 23:00 the same day
        {2LL * 3600 * 1000, "最后更新：01-01 08:00"},          // 01:00 the next day
        {400LL * 24 * 3600 * 1000, "最后更新：2026-01-01 08:00"}, // the next year
    };
    // Each case advances further from the previous one, so the delays add up: 15 hours on is still
    // the same day, 2 more hours crosses midnight, and 400 more days crosses the year. The label
    // goes from "today" to month and day, then adds the year.
    for (const auto& c : cases) {
        app.advance(c.later);
        pullDown(30);
        EXPECT_EQ(list->header->lastUpdatedLabel().text(), c.text) << c.later;
        list->table->dragBy(0, -30);
        list->table->endDragging();
    }
}

TEST_F(RefreshTest, LastUpdateIsSharedByEveryHeaderAndKeptAcrossLaunches)
{
    open(5);
    list->header->beginRefreshing();
    app.advance(kAnswerDelayMs);
    // The time is recorded by the first list's refresh. After restartStores and a minute on the
    // clock, a new list with its own header still reads that same time.
    restartStores();
    app.advance(60 * 1000);

    auto other = std::make_shared<PagedList>(3);
    screenView().removeAllSubviews();
    other->attach(screenView());
    app.advance(kAnswerDelayMs);
    other->table->beginDragging();
    other->table->dragBy(0, 30);
    EXPECT_EQ(other->header->lastUpdatedLabel().text(), "最后更新：今天 08:00");
    EXPECT_TRUE(ui::RefreshLastUpdated::date().has_value());
}

} // namespace
