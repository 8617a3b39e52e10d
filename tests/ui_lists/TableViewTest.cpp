#include "platform/ui/TableView.h"
#include "tests/ui_lists/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ui::IndexPath;

// The table side of a list screen: one section of product names (or several,
// each its own list), cells under "cell", and a record of what the table
// asked and told.
class ProductList : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::vector<std::vector<std::string>> sections{{}};
    std::vector<IndexPath> cellsAsked;
    std::vector<std::string> textsFoundOnDequeue;
    std::vector<std::string> told;
    std::vector<IndexPath> displayed;
    int cellsMade = 0;
    double headerHeight = -1;

    int numberOfSectionsInTableView(ui::TableView&) override { return static_cast<int>(sections.size()); }

    int numberOfRowsInSection(ui::TableView&, int section) override
    {
        return static_cast<int>(sections[static_cast<std::size_t>(section)].size());
    }

    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, IndexPath path) override
    {
        cellsAsked.push_back(path);
        auto cell = table.dequeueReusableCellWithIdentifier("cell");
        if (!cell) {
            ++cellsMade;
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "cell");
        }
        textsFoundOnDequeue.push_back(cell->textLabel().text());
        cell->textLabel().setText(sections[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)]);
        return cell;
    }

    std::optional<double> heightForHeaderInSection(ui::TableView&, int) override
    {
        return headerHeight < 0 ? std::nullopt : std::optional<double>(headerHeight);
    }

    ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override
    {
        auto header = table.dequeueReusableHeaderFooterView("header");
        if (!header) {
            header = std::make_shared<ui::TableViewHeaderFooterView>("header");
        }
        header->textLabel().setText("第" + std::to_string(section + 1) + "组");
        return header;
    }

    // As the list-screen base does: separators run the full width.
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, IndexPath path) override
    {
        cell.setSeparatorInset({});
        displayed.push_back(path);
    }

    void didSelectRowAtIndexPath(ui::TableView&, IndexPath path) override { told.push_back("select " + toString(path)); }

    void didDeselectRowAtIndexPath(ui::TableView&, IndexPath path) override
    {
        told.push_back("deselect " + toString(path));
    }
};

class TableViewTest : public liststest::Stage {
protected:
    void SetUp() override
    {
        Stage::SetUp();
        table = place(std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 440}));
        table->setDataSource(list);
        table->setDelegate(list);
    }

    std::vector<std::string> visibleTexts() const
    {
        std::vector<std::string> texts;
        for (auto* cell : table->visibleCells()) {
            texts.push_back(cell->textLabel().text());
        }
        return texts;
    }

    std::shared_ptr<ProductList> list = std::make_shared<ProductList>();
    std::shared_ptr<ui::TableView> table;
};

TEST_F(TableViewTest, AsksOnlyForTheRowsInViewAndReusesCellsAsTheListScrolls)
{
    list->sections = {numbered("商品", 100)};
    table->reloadData();

    // 440 points of 44-point rows: ten rows show.
    EXPECT_EQ(list->cellsAsked.size(), 10u);
    EXPECT_EQ(visibleTexts().front(), "商品0");
    EXPECT_EQ(visibleTexts().back(), "商品9");
    EXPECT_NE(app.describe().find("Label \"商品9\""), std::string::npos);
    EXPECT_EQ(app.describe().find("商品10"), std::string::npos);

    // The finger pushes the list up by a screenful and lets go.
    list->cellsAsked.clear();
    table->dragAndRelease(0, -440);
    EXPECT_EQ(list->cellsAsked.front(), (IndexPath{0, 10}));
    EXPECT_EQ(list->cellsAsked.back(), (IndexPath{0, 19}));
    EXPECT_EQ(visibleTexts().front(), "商品10");
    // The rows that left view came back for the new ones, still showing
    // what they showed until the data source set them.
    EXPECT_EQ(list->cellsMade, 10);
    EXPECT_EQ(list->textsFoundOnDequeue.back().rfind("商品", 0), 0u);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
    ASSERT_NE(table->cellForRowAtIndexPath({0, 12}), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 12})->textLabel().text(), "商品12");
    // Every row coming into view was announced to the delegate first.
    EXPECT_EQ(list->displayed.size(), 20u);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 19})->separatorInset(), ui::EdgeInsets{});
}

TEST_F(TableViewTest, ReloadShowsTheNewRowsAndAnEmptyListShowsNoCell)
{
    list->sections = {numbered("商品", 3)};
    table->reloadData();
    EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"商品0", "商品1", "商品2"}));

    list->sections = {{}};
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(table->visibleCells().empty());
    EXPECT_EQ(app.describe().find("商品"), std::string::npos);
}

TEST_F(TableViewTest, PlacesHeadersRowsAndFootersOfEachSectionInTurn)
{
    struct Case {
        const char* what;
        ui::TableView::Style style;
        double headerHeight; // -1: the delegate leaves it to the table
        IndexPath row;
        double expectedTop;
    };
    const Case cases[] = {
        {"plain, no header asked: rows start at the top", ui::TableView::Style::Plain, -1, {0, 1}, 44},
        {"plain, 40-point headers", ui::TableView::Style::Plain, 40, {1, 0}, 40 + 88 + 40},
        {"grouped, default 22-point headers and footers", ui::TableView::Style::Grouped, -1, {1, 1},
         22 + 88 + 22 + 22 + 44},
        {"grouped, 1-point headers", ui::TableView::Style::Grouped, 1, {1, 0}, 1 + 88 + 22 + 1},
    };
    for (const auto& c : cases) {
        auto grouped = place(std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 600}, c.style));
        list->headerHeight = c.headerHeight;
        list->sections = {numbered("甲", 2), numbered("乙", 2)};
        grouped->setDataSource(list);
        grouped->setDelegate(list);
        grouped->reloadData();
        EXPECT_EQ(grouped->rectForRowAtIndexPath(c.row).y(), c.expectedTop) << c.what;
        grouped->removeFromSuperview();
    }
}

TEST_F(TableViewTest, SectionHeadersShowWhileTheirSectionIsInViewAndAreReused)
{
    list->headerHeight = 40;
    list->sections = {numbered("甲", 10), numbered("乙", 10)};
    table->reloadData();
    ASSERT_NE(table->headerViewForSection(0), nullptr);
    EXPECT_EQ(table->headerViewForSection(1), nullptr);
    auto* first = table->headerViewForSection(0);

    // Section 2 begins at 40 + 440 = 480; scroll it to the top.
    table->setContentOffset({0, 480});
    EXPECT_EQ(table->headerViewForSection(0), nullptr);
    ASSERT_NE(table->headerViewForSection(1), nullptr);
    EXPECT_EQ(table->headerViewForSection(1), first);
    EXPECT_NE(app.describe().find("Label \"第2组\""), std::string::npos);
}

TEST_F(TableViewTest, TappingRowsSelectsThemAndTellsTheDelegateButCodeDoesNot)
{
    list->sections = {numbered("商品", 5)};
    table->reloadData();

    ASSERT_TRUE(app.tap(*table->cellForRowAtIndexPath({0, 1})));
    ASSERT_TRUE(app.tap(*table->cellForRowAtIndexPath({0, 3})));
    EXPECT_EQ(list->told, (std::vector<std::string>{"select [0, 1]", "deselect [0, 1]", "select [0, 3]"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());

    list->told.clear();
    table->deselectRowAtIndexPath({0, 3}, true);
    table->selectRowAtIndexPath({0, 4}, false, ui::TableView::ScrollPosition::None);
    EXPECT_TRUE(list->told.empty());
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 4}));
}

TEST_F(TableViewTest, TableHeaderViewPushesTheRowsDown)
{
    list->sections = {numbered("商品", 3)};
    table->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{0, 0, 375, 150}));
    table->reloadData();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).y(), 150);
    EXPECT_EQ(table->contentSize().height, 150 + 3 * 44);
    EXPECT_EQ(table->tableHeaderView()->frame().width(), 375);
}

TEST_F(TableViewTest, AListWhoseDataSourceIsGoneShowsNothing)
{
    list->sections = {numbered("商品", 3)};
    table->reloadData();
    list.reset();
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 0);
    EXPECT_TRUE(table->visibleCells().empty());
}

} // namespace
