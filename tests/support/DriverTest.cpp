// The driver's verbs for lists and date pickers, on a plain screen: rows
// are scrolled into view as a finger would and tapped where nothing covers
// them; date wheels are turned by the text they show.

#include "platform/core/DateFormat.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/InteractionError.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uitest {
namespace {

using ui::IndexPath;

// Two sections of thirty numbered rows, each row deletable; records the
// rows tapped.
class NumberedList : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // Index paths in the order the table reported taps; tests compare it with the rows they
    // tapped, and a deletion must leave it empty.
    std::vector<IndexPath> selected;
    // Both sections start as 0..29. Labels show the stored number, not the row index, so after
    // erasing row 20 the row now at index 20 reads 21.
    std::vector<std::vector<int>> rows{numbers(), numbers()};

    int numberOfSectionsInTableView(ui::TableView&) override { return 2; }
    int numberOfRowsInSection(ui::TableView&, int section) override
    {
        return static_cast<int>(rows[static_cast<std::size_t>(section)].size());
    }

    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, IndexPath path) override
    {
        auto cell = table.dequeueReusableCell("cell", path);
        const int number = rows[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)];
        // The label comes from `rows`, so it follows any erasure once the table reloads.
        cell->textLabel().setText("第" + std::to_string(path.section) + "组第" + std::to_string(number) + "行");
        return cell;
    }

    void didSelectRowAtIndexPath(ui::TableView&, IndexPath path) override { selected.push_back(path); }

    bool canEditRowAtIndexPath(ui::TableView&, IndexPath) override { return true; }
    void commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle, IndexPath path) override
    {
        auto& section = rows[static_cast<std::size_t>(path.section)];
        // The erase must be followed by reloadData, or the table would keep counting 30 rows while
        // `rows` holds 29; the delete test reads the count back through the table.
        section.erase(section.begin() + path.row);
        table.reloadData();
    }

private:
    static std::vector<int> numbers()
    {
        std::vector<int> all(30);
        for (int i = 0; i < 30; ++i) {
            all[static_cast<std::size_t>(i)] = i;
        }
        return all;
    }
};

class DriverTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The screen is shown first, so the views below join a screen the driver already has.
        app.show(screen);
        // A list over the whole screen with a bar over its bottom, as the
        // tab bar lies over a tab's list.
        table = std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 667});
        table->setDataSource(list);
        table->setDelegate(list);
        screen->view()->addSubview(table);
        // The bar runs from y 618 to 667, the screen's bottom edge. Interaction is enabled so that
        // it takes touches over the rows it lies on.
        auto bar = std::make_shared<ui::View>(ui::Rect{0, 618, 375, 49});
        bar->setUserInteractionEnabled(true);
        screen->view()->addSubview(bar);
        // The reload runs only after both data source and delegate are set.
        table->reloadData();
    }

    Driver app;
    std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
    std::shared_ptr<NumberedList> list = std::make_shared<NumberedList>();
    std::shared_ptr<ui::TableView> table;
};

TEST_F(DriverTest, TappingARowOutOfSightScrollsItIntoViewFirst)
{
    // Row 20 of section 1 is past the first screen of section 0, so the tap succeeds only if the
    // driver scrolled first.
    ASSERT_TRUE(app.tapRow({1, 20}));

    EXPECT_EQ(list->selected, (std::vector<IndexPath>{{1, 20}}));
    EXPECT_TRUE(app.isShowing("第1组第20行"));
    EXPECT_FALSE(app.isShowing("第0组第0行"));
}

TEST_F(DriverTest, ARowInViewIsTappedWhereItIs)
{
    ASSERT_TRUE(app.tapRow({0, 3}));

    EXPECT_EQ(list->selected, (std::vector<IndexPath>{{0, 3}}));
    // An offset still at 0 shows that no scroll happened for a row already clear.
    EXPECT_EQ(table->contentOffset().y, 0);
}

TEST_F(DriverTest, ARowUnderTheBarIsScrolledClearOfIt)
{
    // The row at 616..660 shows in the list's bounds, but the bar covers it.
    const ui::Rect under = table->rectForRowAtIndexPath({0, 14});
    // Together these asserts place the row's bottom between the bar's top at 618 and the list's
    // bottom at 667, so it is visible yet covered.
    ASSERT_GT(under.maxY(), 618);
    ASSERT_LT(under.maxY(), 667);

    ASSERT_TRUE(app.scrollToRow({0, 14}));
    EXPECT_GT(table->contentOffset().y, 0);
    EXPECT_TRUE(app.tap("第0组第14行"));
    EXPECT_EQ(list->selected, (std::vector<IndexPath>{{0, 14}}));
}

TEST_F(DriverTest, TheLastRowComesClearOfTheBarOnlyWhenTheListLeavesRoomForIt)
{
    // The last row cannot leave the bar at the list's maximum offset, so the scroll reports false.
    // It also stops there, with no motion left running.
    EXPECT_FALSE(app.scrollToRow({1, 29}));
    EXPECT_EQ(table->contentOffset().y, table->maximumOffset().y);
    EXPECT_FALSE(table->isDecelerating());

    // A bottom inset equal to the bar's 49 points lets the content scroll that much further, which
    // brings the row clear.
    table->setContentInset({0, 0, 49, 0});
    EXPECT_TRUE(app.tapRow({1, 29}));
    EXPECT_EQ(list->selected, (std::vector<IndexPath>{{1, 29}}));
}

TEST_F(DriverTest, DeletingARowOutOfSightScrollsItIntoViewFirst)
{
    ASSERT_TRUE(app.deleteRow({1, 20}));

    // The section now has 29 rows, and the row showing 21 has moved into index 20.
    EXPECT_EQ(table->numberOfRowsInSection(1), 29);
    EXPECT_FALSE(app.isShowing("第1组第20行"));
    EXPECT_TRUE(app.isShowing("第1组第21行"));
    EXPECT_TRUE(list->selected.empty());
}

TEST_F(DriverTest, AskingForARowTheListHasNotFails)
{
    // Row 30 is past 0..29, section 2 is past the two sections, and section -1 is negative; each
    // throws rather than touching anything, so nothing gets selected.
    EXPECT_THROW(app.tapRow({0, 30}), ui::InteractionError);
    EXPECT_THROW(app.scrollToRow({2, 0}), ui::InteractionError);
    EXPECT_THROW(app.tapRow({-1, 0}), ui::InteractionError);
    EXPECT_THROW(app.deleteRow({0, 30}), ui::InteractionError);
    EXPECT_TRUE(list->selected.empty());
}

TEST_F(DriverTest, DatePickersTurnToTheTextTheyShow)
{
    const core::DateFormat day("yyyy-MM-dd");
    auto picker = std::make_shared<ui::DatePicker>(ui::Rect{0, 100, 375, 216});
    screen->view()->addSubview(picker);
    table->setHidden(true);
    picker->setMode(ui::DatePicker::Mode::Date);
    picker->setMaximumDate(day.parse("2026-12-31"));
    int changes = 0;
    picker->addTarget(core::Owner::none(), [&](ui::Control&) { ++changes; }, ui::ValueChanged);

    // A date within the maximum returns true and fires ValueChanged exactly once.
    EXPECT_TRUE(app.turnDatePicker(*picker, "2026-03-15"));
    EXPECT_EQ(changes, 1);
    // A date past the maximum returns false and leaves the picker at the maximum, 2026-12-31.
    EXPECT_FALSE(app.turnDatePicker(*picker, "2027-01-01"));
    EXPECT_EQ(picker->displayText(), "2026-12-31");
    // Text not in the picker's shown yyyy-MM-dd form cannot be turned to, so it throws.
    EXPECT_THROW(app.turnDatePicker(*picker, "15/03/2026"), ui::InteractionError);

    picker->setMode(ui::DatePicker::Mode::Time);
    picker->setMaximumDate(std::nullopt);
    EXPECT_TRUE(app.turnDatePicker(*picker, "08:30"));
    // In Time mode only the hour and minute wheels turn, so the date part stays the 2026-12-31 the
    // clamp left.
    EXPECT_EQ(core::DateFormat("yyyy-MM-dd HH:mm").format(picker->date()), "2026-12-31 08:30");
}

} // namespace
} // namespace uitest
