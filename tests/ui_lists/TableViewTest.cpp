/*
 * Tests TableView against ProductList, a data source and delegate that serves rows from vectors of
 * text and records each request and notification. The fixture places a 375 by 440 table on the
 * stage's screen, wired to one shared ProductList. Tests fill its sections, call reloadData, and
 * then scroll, tap or swipe through the driver. They check which cells were asked for, made,
 * reused and shown, and where rows and headers lie. With 44-point rows, ten rows fill the view. A
 * last test checks TableGeometry's lookup of rows by position on its own.
 */
#include "platform/ui/TableView.h"
#include "platform/ui/GestureRecognizer.h"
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
    // Starts as one empty section, so the table has one section with no rows until a test sets
    // data.
    std::vector<std::vector<std::string>> sections{{}};
    std::vector<IndexPath> cellsAsked;
    std::vector<std::string> textsFoundOnDequeue;
    std::vector<std::string> told;
    std::vector<IndexPath> displayed;
    int cellsMade = 0;
    // Negative means no answer from the delegate. Zero or more is returned as the header height.
    double headerHeight = -1;
    // Swipe to delete, as the car list offers it.
    bool editable = false;
    ui::TableViewCell::EditingStyle editingStyle = ui::TableViewCell::EditingStyle::Delete;
    // When empty, the table's own title is shown; the "platform's title" case of
    // OnlyRowsTheListLetsBeEditedOfferDeletion expects it.
    std::optional<std::string> deleteTitle;
    std::vector<IndexPath> committed;

    int numberOfSectionsInTableView(ui::TableView&) override { return static_cast<int>(sections.size()); }

    int numberOfRowsInSection(ui::TableView&, int section) override
    {
        // The section must be in range; the table is expected to ask only for sections counted by
        // numberOfSectionsInTableView.
        return static_cast<int>(sections[static_cast<std::size_t>(section)].size());
    }

    // Makes a cell only when the table has none to reuse, counting each one in cellsMade. The
    // cell's text is recorded before it is overwritten, so tests can see that a reused cell
    // arrives still showing an earlier row.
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
        // A reused header keeps the tap recognizer it was made with. That recognizer reads the
        // section from the view's tag, which is set again on each call, so a reused header reports
        // its current section.
        auto header = table.dequeueReusableHeaderFooterView("header");
        if (!header) {
            header = std::make_shared<ui::TableViewHeaderFooterView>("header");
            // A tap folds the section, as the points list's headers do.
            header->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
                [this](ui::GestureRecognizer& tap) { told.push_back("header " + std::to_string(tap.view()->tag())); }));
        }
        header->setTag(section);
        // The numbering starts at one: section 0 is labelled with 1.
        header->textLabel().setText("第" + std::to_string(section + 1) + "组");
        return header;
    }

    // As the list-screen base does: separators run the full width.
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, IndexPath path) override
    {
        // willDisplayCell runs for each row that comes into view, so displayed counts rows shown,
        // including reused cells.
        cell.setSeparatorInset({});
        displayed.push_back(path);
    }

    void didSelectRowAtIndexPath(ui::TableView&, IndexPath path) override
    {
        told.push_back("select " + toString(path));
    }

    bool canEditRowAtIndexPath(ui::TableView&, IndexPath) override { return editable; }

    ui::TableViewCell::EditingStyle editingStyleForRowAtIndexPath(ui::TableView&, IndexPath) override
    {
        return editingStyle;
    }

    std::optional<std::string> titleForDeleteConfirmationButton(ui::TableView&, IndexPath) override
    {
        return deleteTitle;
    }

    // The screen drops the row from its data and reloads the table.
    void commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style, IndexPath path) override
    {
        committed.push_back(path);
        // Only a delete changes the data. The row index must be in range for erase, and the reload
        // makes the table drop the row.
        if (style == ui::TableViewCell::EditingStyle::Delete) {
            auto& rows = sections[static_cast<std::size_t>(path.section)];
            rows.erase(rows.begin() + path.row);
            table.reloadData();
        }
    }

    void didDeselectRowAtIndexPath(ui::TableView&, IndexPath path) override
    {
        told.push_back("deselect " + toString(path));
    }
};

class TableViewTest : public liststest::Stage {
protected:
    // The table and the list are wired together once here. Tests that need another style or size
    // build their own table and remove it afterwards.
    void SetUp() override
    {
        Stage::SetUp();
        table = place(std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 440}));
        table->setDataSource(list);
        table->setDelegate(list);
    }

    // Texts in the order visibleCells gives them, which the tests expect to be top to bottom.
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

TEST_F(TableViewTest, ReusesTheCellsARegisteredMakerMadeWithoutAnIdentifier)
{
    int made = 0;
    // The registered maker makes cells with no identifier, yet the table hands them out under
    // "cell", as the check at the end shows.
    table->registerCell("cell", [&made] {
        ++made;
        return std::make_shared<ui::TableViewCell>();
    });
    list->sections = {numbered("商品", 100)};
    table->reloadData();
    // Two screenfuls of scrolling. The ten cells made for the first screen are reused for rows 10
    // to 29, so the maker runs only ten times, and ProductList never makes one.
    table->dragAndRelease(0, -440);
    table->dragAndRelease(0, -440);

    EXPECT_EQ(made, 10);
    EXPECT_EQ(list->cellsMade, 0);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 20})->reuseIdentifier(), "cell");
}

TEST_F(TableViewTest, AsksOnlyForTheRowsInViewAndReusesCellsAsTheListScrolls)
{
    list->sections = {numbered("商品", 100)};
    table->reloadData();

    // 440 points of 44-point rows: ten rows show.
    EXPECT_EQ(list->cellsAsked.size(), 10u);
    EXPECT_EQ(visibleTexts().front(), "商品0");
    EXPECT_EQ(visibleTexts().back(), "商品9");
    // describe lists row 9's label but no label for row 10, so only cells in view are in the
    // hierarchy.
    EXPECT_NE(app.describe().find("Label \"商品9\""), std::string::npos);
    EXPECT_EQ(app.describe().find("商品10"), std::string::npos);

    // The finger pushes the list up by a screenful and lets go.
    list->cellsAsked.clear();
    // Dragging up by 440 moves the offset to 440, which shows rows 10 to 19 (440 / 44 = 10).
    table->dragAndRelease(0, -440);
    EXPECT_EQ(list->cellsAsked.front(), (IndexPath{0, 10}));
    EXPECT_EQ(list->cellsAsked.back(), (IndexPath{0, 19}));
    EXPECT_EQ(visibleTexts().front(), "商品10");
    // The rows that left view came back for the new ones, still showing
    // what they showed until the data source set them.
    EXPECT_EQ(list->cellsMade, 10);
    // rfind with position 0 checks only that the text begins with the prefix: the cell came back
    // showing some earlier row.
    EXPECT_EQ(list->textsFoundOnDequeue.back().rfind("商品", 0), 0u);
    // Row 0 has left view, so the table has no cell for it.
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
    // An empty list is still one section, with zero rows.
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
    // Worked tops: the plain case with 40-point headers gives row {1, 0} at 40 + 88 + 40 = 168.
    // Grouped with defaults gives row {1, 1} at 22 + 88 + 22 + 22 + 44 = 198. With 1-point
    // headers, the grouped footer stays 22: 1 + 88 + 22 + 1 = 112.
    const Case cases[] = {
        {"plain, no header asked: rows start at the top", ui::TableView::Style::Plain, -1, {0, 1}, 44},
        {"plain, 40-point headers", ui::TableView::Style::Plain, 40, {1, 0}, 40 + 88 + 40},
        {"grouped, default 22-point headers and footers",
         ui::TableView::Style::Grouped,
         -1,
         {1, 1},
         22 + 88 + 22 + 22 + 44},
        {"grouped, 1-point headers", ui::TableView::Style::Grouped, 1, {1, 0}, 1 + 88 + 22 + 1},
    };
    for (const auto& c : cases) {
        // The style is given when a table is made, so each case builds its own table and removes
        // it at the end.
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
    // At offset 0 the view covers 0 to 440. Section 1's header would lie at 480, so it has no
    // view.
    EXPECT_EQ(table->headerViewForSection(1), nullptr);
    auto* first = table->headerViewForSection(0);

    // Section 2 begins at 40 + 440 = 480; scroll it to the top.
    table->setContentOffset({0, 480});
    EXPECT_EQ(table->headerViewForSection(0), nullptr);
    ASSERT_NE(table->headerViewForSection(1), nullptr);
    // The header view that left with section 0 is the same object now serving section 1, with its
    // tag and text set again.
    EXPECT_EQ(table->headerViewForSection(1), first);
    EXPECT_NE(app.describe().find("Label \"第2组\""), std::string::npos);
}

TEST_F(TableViewTest, APlainTablesHeaderStaysAtTheTopUntilItsRowsEndPushesItUp)
{
    list->headerHeight = 40;
    list->sections = {numbered("甲", 10), numbered("乙", 10)};
    struct Case {
        ui::TableView::Style style;
        double offset;
        int section;      // the header at the top of the view
        double headerTop; // in content coordinates
    };
    // Section 0 spans 0 to 480: its header, then ten 44-point rows.
    const Case cases[] = {
        {ui::TableView::Style::Plain, 0, 0, 0},     {ui::TableView::Style::Plain, 300, 0, 300},
        {ui::TableView::Style::Plain, 460, 0, 440}, {ui::TableView::Style::Plain, 480, 1, 480},
        {ui::TableView::Style::Plain, 600, 1, 600}, {ui::TableView::Style::Grouped, 20, 0, 0},
    };
    // Section 0 ends at 480, so its plain header can go no lower than 480 - 40 = 440. At offset
    // 300 it sits at 300, at offset 460 it is held at 440, and from 480 on section 1's header is
    // pinned. In the grouped table the header scrolls with the content and stays at 0.
    for (const auto& c : cases) {
        auto list2 = place(std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 440}, c.style));
        list2->setDataSource(list);
        list2->setDelegate(list);
        list2->reloadData();
        list2->setContentOffset({0, c.offset});
        auto* header = list2->headerViewForSection(c.section);
        ASSERT_NE(header, nullptr) << c.offset;
        EXPECT_EQ(header->frame().y(), c.headerTop) << c.offset;
        list2->removeFromSuperview();
    }

    // The pinned header lies over the rows: a tap there is the header's.
    table->reloadData();
    table->setContentOffset({0, 300});
    list->told.clear();
    // The point is in the table's own coordinates, which include the offset. y 305 falls inside
    // the header pinned at 300 to 340, over row 6, which starts at 40 + 6 × 44 = 304.
    ASSERT_TRUE(tapAt(*table, {100, 305}));
    EXPECT_EQ(list->told, std::vector<std::string>{"header 0"});
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableViewTest, ReloadingASectionAsksAgainForItAloneAndDropsItsSelection)
{
    list->headerHeight = 30;
    list->sections = {numbered("甲", 3), numbered("乙", 2)};
    table->reloadData();
    table->selectRowAtIndexPath({0, 2}, false, ui::TableView::ScrollPosition::None);

    // The first section folds to one row.
    list->sections[0] = {"甲0"};
    list->cellsAsked.clear();
    // Only row {0, 0} is asked for again. Section 1 moves up to 30 + 44 + 30 = 104, and the
    // selection in the reloaded section is dropped.
    table->reloadSections({0});
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(list->cellsAsked, std::vector<IndexPath>{(IndexPath{0, 0})}) << "the other section's cells stay";
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).y(), 30 + 44 + 30);
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0})->frame().y(), 30 + 44 + 30);
    EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"甲0", "乙0", "乙1"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);

    table->selectRowAtIndexPath({1, 1}, false, ui::TableView::ScrollPosition::None);
    list->sections[0] = numbered("甲", 3);
    // 7 names no section. The call still reloads section 0, leaves the selection in section 1 and
    // shows 3 + 2 rows.
    table->reloadSections({0, 7});
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 1})) << "a row of another section stays selected";
    EXPECT_EQ(visibleTexts().size(), 5u);

    // Another number of sections: everything is asked again.
    list->sections.push_back(numbered("丙", 1));
    list->cellsAsked.clear();
    // Going from two sections to three reloads everything: 3 + 2 + 1 = 6 cells are asked for.
    table->reloadSections({2});
    EXPECT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(list->cellsAsked.size(), 6u);
}

TEST_F(TableViewTest, TappingRowsSelectsThemAndTellsTheDelegateButCodeDoesNot)
{
    list->sections = {numbered("商品", 5)};
    table->reloadData();

    ASSERT_TRUE(app.tap(*table->cellForRowAtIndexPath({0, 1})));
    ASSERT_TRUE(app.tap(*table->cellForRowAtIndexPath({0, 3})));
    // Tapping a second row deselects the first, and the delegate hears about that between the two
    // selects.
    EXPECT_EQ(list->told, (std::vector<std::string>{"select [0, 1]", "deselect [0, 1]", "select [0, 3]"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());

    list->told.clear();
    // Changes made by code are not reported to the delegate.
    table->deselectRowAtIndexPath({0, 3}, true);
    table->selectRowAtIndexPath({0, 4}, false, ui::TableView::ScrollPosition::None);
    EXPECT_TRUE(list->told.empty());
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 4}));
}

TEST_F(TableViewTest, DeletingARowSwipesItConfirmsAndTheListReloadsWithoutIt)
{
    list->editable = true;
    list->deleteTitle = "删除";
    list->sections = {numbered("车辆", 5)};
    table->reloadData();

    // deleteRow swipes and confirms. The commit removes the row and reloads, which takes the
    // button away.
    EXPECT_TRUE(app.deleteRow(*table, {0, 1}));
    EXPECT_EQ(list->committed, std::vector<IndexPath>{(IndexPath{0, 1})});
    EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"车辆0", "车辆2", "车辆3", "车辆4"}));
    EXPECT_EQ(app.describe().find("删除"), std::string::npos) << app.describe();
    EXPECT_TRUE(list->told.empty()) << "deleting selects nothing";
}

TEST_F(TableViewTest, TheConfirmationShowsOnTheSwipedRowUntilATapElsewhereOrTheRowLeaves)
{
    list->editable = true;
    list->deleteTitle = "删除";
    list->sections = {numbered("车辆", 30)};
    table->reloadData();

    ASSERT_TRUE(app.swipeToDelete(*table, {0, 2}));
    auto* row = table->cellForRowAtIndexPath({0, 2});
    ASSERT_NE(row->deleteConfirmationButton(), nullptr);
    // The button is listed directly after the row's label, at the same depth, in the driver's
    // description.
    EXPECT_NE(app.describe().find("Label \"车辆2\"\n        Button \"删除\"\n"), std::string::npos) << app.describe();
    // The button takes the row's right end; the row's content slid left to make room.
    EXPECT_EQ(row->deleteConfirmationButton()->frame(), (ui::Rect{375 - 60, 0, 60, 44}));
    EXPECT_EQ(row->contentView().frame().x(), -60);

    // A tap on another row only takes the confirmation away.
    ASSERT_TRUE(app.tap(*table->cellForRowAtIndexPath({0, 0})));
    EXPECT_EQ(row->deleteConfirmationButton(), nullptr);
    EXPECT_EQ(row->contentView().frame().x(), 0);
    EXPECT_TRUE(list->told.empty());
    EXPECT_TRUE(list->committed.empty());

    // One row at a time; a row scrolled out of view loses it.
    ASSERT_TRUE(app.swipeToDelete(*table, {0, 1}));
    // Swiping row 3 while row 1 shows the button moves the confirmation, so only one row shows it
    // at a time.
    ASSERT_TRUE(app.swipeToDelete(*table, {0, 3}));
    EXPECT_EQ(table->rowShowingDeleteConfirmation(), (IndexPath{0, 3}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->deleteConfirmationButton(), nullptr);
    // Offset 440 shows rows 10 to 19. Row 3 leaves view and loses its confirmation.
    table->setContentOffset({0, 440});
    EXPECT_EQ(table->rowShowingDeleteConfirmation(), std::nullopt);
    EXPECT_EQ(app.describe().find("删除"), std::string::npos);
    EXPECT_FALSE(app.swipeToDelete(*table, {0, 3})) << "a row out of view cannot be swiped";
}

TEST_F(TableViewTest, OnlyRowsTheListLetsBeEditedOfferDeletion)
{
    struct Case {
        const char* what;
        bool editable;
        ui::TableViewCell::EditingStyle style;
        std::optional<std::string> title;
        const char* shown; // nullptr: no confirmation
    };
    const Case cases[] = {
        {"editable, titled", true, ui::TableViewCell::EditingStyle::Delete, "移除", "移除"},
        {"editable, the platform's title", true, ui::TableViewCell::EditingStyle::Delete, std::nullopt, "删除"},
        {"not editable", false, ui::TableViewCell::EditingStyle::Delete, "删除", nullptr},
        {"no editing style", true, ui::TableViewCell::EditingStyle::None, "删除", nullptr},
        {"insert style", true, ui::TableViewCell::EditingStyle::Insert, "删除", nullptr},
    };
    list->sections = {numbered("车辆", 3)};
    table->reloadData();
    for (const auto& c : cases) {
        list->editable = c.editable;
        list->editingStyle = c.style;
        list->deleteTitle = c.title;
        // A confirmation shows only for an editable row with the Delete style. A missing title
        // falls back to the platform's own.
        EXPECT_EQ(app.swipeToDelete(*table, {0, 0}), c.shown != nullptr) << c.what;
        auto* button = table->cellForRowAtIndexPath({0, 0})->deleteConfirmationButton();
        // "none" stands for no button on both sides, so a missing button and an expected absence
        // compare equal.
        EXPECT_EQ(button ? button->currentTitle() : std::string("none"), c.shown ? c.shown : "none") << c.what;
        // Cleared between cases, so one case's button cannot be read by the next.
        table->hideDeleteConfirmation();
    }
    EXPECT_TRUE(list->committed.empty());
}

TEST_F(TableViewTest, TableHeaderViewPushesTheRowsDown)
{
    list->sections = {numbered("商品", 3)};
    table->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{0, 0, 375, 150}));
    table->reloadData();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).y(), 150);
    // The header's 150 plus three 44-point rows: 282.
    EXPECT_EQ(table->contentSize().height, 150 + 3 * 44);
    EXPECT_EQ(table->tableHeaderView()->frame().width(), 375);
}

TEST_F(TableViewTest, AListThatShrinksUnderItsOffsetShowsItsLastRowsAndKeepsItsInsets)
{
    // A bar over the top and a badge over the bottom of the list.
    table->setContentInset({20, 0, 60, 0});
    struct Case {
        int rowsLeft;
        double offset; // within [-20, max(rows * 44 + 60 - 440, -20)]
        const char* lastShown;
    };
    const Case cases[] = {
        {12, 12 * 44 + 60 - 440, "商品11"}, // the last rows above the badge
        {3, -20, "商品2"},                  // back at the top, under the bar
        {40, 40 * 44 + 60 - 440, "商品39"},
    };
    for (const auto& c : cases) {
        list->sections = {numbered("商品", 100)};
        table->reloadData();
        // Starts at the end of 100 rows: 100 × 44 + 60 - 440 = 4020.
        table->setContentOffset(table->maximumOffset());
        list->sections = {numbered("商品", c.rowsLeft)};
        table->reloadData();
        // After shrinking, the offset is clamped. 12 rows give 12 × 44 + 60 - 440 = 148. 3 rows
        // would give -248, which is below the top inset, so the offset is held at -20.
        EXPECT_EQ(table->contentOffset().y, c.offset) << c.rowsLeft;
        EXPECT_EQ(table->contentInset().bottom, 60) << c.rowsLeft;
        ASSERT_FALSE(visibleTexts().empty()) << c.rowsLeft;
        EXPECT_EQ(visibleTexts().back(), c.lastShown) << c.rowsLeft;
    }
}

TEST_F(TableViewTest, AListHeldByTheFingerWhileItShrinksSettlesWithinItsRowsOnRelease)
{
    list->sections = {numbered("商品", 100)};
    table->reloadData();
    table->setContentOffset({0, 2000});
    ASSERT_TRUE(table->beginDragging());
    list->sections = {numbered("商品", 5)};
    table->reloadData();
    // While the finger holds the list, the reload leaves the offset where it was, beyond the five
    // rows.
    EXPECT_EQ(table->contentOffset().y, 2000) << "the content stays under the finger";
    table->endDragging();
    // Once released and after one scroll animation, the offset settles at 0. Five rows (220
    // points) are shorter than the 440-point view.
    app.advance(ui::kScrollAnimationMs);
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(visibleTexts().front(), "商品0");
}

TEST_F(TableViewTest, AListWhoseDataSourceIsGoneShowsNothing)
{
    list->sections = {numbered("商品", 3)};
    table->reloadData();
    // The fixture's list is dropped. The table then reports no sections, so it does not keep the
    // data source alive itself.
    list.reset();
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 0);
    EXPECT_TRUE(table->visibleCells().empty());
}

} // namespace

namespace {

// Which rows show in a stretch of the table, across sections, with rows of
// no height (hidden) and stretches that begin or end on a row's edge.
TEST(TableGeometry, FindsTheRowsShowingInAStretch)
{
    ui::TableGeometry geometry;
    // The first argument puts 10 before section 0. Each section is a header, its row heights and a
    // footer: 10 + 5 gives 15 for the first row. Section 0 ends at 147 + 5 = 152. Empty section 1
    // adds only its 20-point header, and section 2's header adds 20 more, giving 192.
    geometry.rebuild(10, {{5, {44, 0, 0, 44, 44}, 5}, {20, {}, 0}, {20, {30, 30}, 0}}, 10);
    // Rows start at 15, 59, 59, 59, 103 (section 0) and at 192, 222 (section 2).
    struct Case {
        double from;
        double to;
        std::vector<IndexPath> rows;
    };
    // A stretch is half-open. {0, 15} ends on row 0's top and gets nothing, and {59, 103} excludes
    // row 4 at 103. Zero-height rows 1 and 2 are never returned. {147, 192} covers only footers
    // and headers. 221.5 still falls inside row {2, 0}, which ends at 222.
    const Case cases[] = {
        {0, 15, {}},
        {0, 16, {{0, 0}}},
        {58, 60, {{0, 0}, {0, 3}}},
        {59, 103, {{0, 3}}},
        {100, 200, {{0, 3}, {0, 4}, {2, 0}}},
        {147, 192, {}},
        {221.5, 1000, {{2, 0}, {2, 1}}},
        {252, 1000, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(geometry.rowsIn(c.from, c.to), c.rows) << c.from << " to " << c.to;
    }
    EXPECT_EQ(geometry.rowAt(60), (IndexPath{0, 3}));
    // 150 lies in section 0's footer, between 147 and 152, so no row is there.
    EXPECT_EQ(geometry.rowAt(150), std::nullopt);
}

} // namespace
