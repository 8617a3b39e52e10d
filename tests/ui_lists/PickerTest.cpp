/*
 * Tests the single-wheel picker, the toolbar placed above a wheel, and the date picker.
 * OptionPicker supplies one component whose rows are options, and records each selection its
 * delegate hears as "component:row". PickerTest places a picker ending at y 667, and showOptions
 * refills the options and reloads. The free functions toolbarAbove and flexibleSpace build a bar
 * sitting just above a wheel. The tests turn wheels and tap items through the stage's app, then
 * check what the delegate hears, what the bar draws and where its items sit.
 */
#include "platform/core/DateFormat.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Toolbar.h"
#include "tests/ui_lists/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The option picker of the coverage chooser: one wheel of the options of
// the row whose button opened it.
class OptionPicker : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    std::vector<std::string> options;
    std::vector<std::string> told;

    int numberOfComponentsInPickerView(ui::PickerView&) override { return 1; }
    // The row count follows options, so each change to options needs a reload, which showOptions
    // does.
    int numberOfRowsInComponent(ui::PickerView&, int) override { return static_cast<int>(options.size()); }
    std::optional<std::string> titleForRow(const ui::PickerView&, int row, int) override
    {
        return options[static_cast<std::size_t>(row)];
    }
    void didSelectRow(ui::PickerView&, int row, int component) override
    {
        // Only turns made through the app reach here; selectRow from code does not, as the
        // delegate test checks.
        told.push_back(std::to_string(component) + ":" + std::to_string(row));
    }
};

class PickerTest : public liststest::Stage {
protected:
    void SetUp() override
    {
        Stage::SetUp();
        picker = place(std::make_shared<ui::PickerView>(ui::Rect{0, 451, 375, 216}));
        // The delegate is set once, here; the data source is set in showOptions, after the options
        // exist.
        picker->setDelegate(options);
    }

    void showOptions(int count)
    {
        // With these arguments the rows read 10万, 20万, 30万 and on, as the later tests expect for
        // rows 1 and 2.
        options->options = numbered("", count, 10, 10, "万");
        picker->setDataSource(options);
        picker->reloadAllComponents();
    }

    std::shared_ptr<OptionPicker> options = std::make_shared<OptionPicker>();
    std::shared_ptr<ui::PickerView> picker;
};

TEST_F(PickerTest, KeepsItsPositionAcrossReloadsWithinTheNewRows)
{
    struct Case {
        int rowsBefore;
        int turnedTo;
        int rowsAfter;
        int selectedAfter;
    };
    // Each case turns to a row, then reloads with a new count. A row still inside the new range
    // stays selected; row 7 with 5 rows clamps to the last row, 4; with 1 row the selection is 0;
    // with no rows it is -1.
    const Case cases[] = {
        {10, 7, 10, 7}, {10, 7, 12, 7}, {10, 7, 5, 4}, {10, 7, 1, 0}, {10, 7, 0, -1}, {3, 0, 8, 0},
    };
    for (const auto& c : cases) {
        showOptions(c.rowsBefore);
        ASSERT_TRUE(picker->turnWheelToRow(c.turnedTo, 0));
        showOptions(c.rowsAfter);
        EXPECT_EQ(picker->selectedRowInComponent(0), c.selectedAfter) << c.rowsBefore << " -> " << c.rowsAfter;
    }
}

TEST_F(PickerTest, TheUserTurningAWheelTellsTheDelegateCodeDoesNot)
{
    showOptions(5);
    // Selecting from code, even animated, sends nothing to the delegate.
    picker->selectRow(3, 0, true);
    EXPECT_TRUE(options->told.empty());
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);

    ASSERT_TRUE(app.turnWheel(*picker, 0, 1));
    // Row 5 lies past the last of five rows (0 to 4), so the turn fails and nothing is reported.
    EXPECT_FALSE(app.turnWheel(*picker, 0, 5));
    EXPECT_EQ(options->told, (std::vector<std::string>{"0:1"}));
    EXPECT_NE(app.describe().find("PickerView \"20万\""), std::string::npos) << app.describe();
}

// The bar above a wheel, as the screens make it: a title label and the
// items, the last of which ends the choice.
std::shared_ptr<ui::Toolbar> toolbarAbove(const ui::View& wheel, const std::string& title,
                                          std::vector<ui::BarButtonItemPtr> items)
{
    // The bar sits directly on top of the wheel: its y is the wheel's y minus kToolbarHeight, and
    // it takes the wheel's width.
    const ui::Rect w = wheel.frame();
    auto bar = std::make_shared<ui::Toolbar>(ui::Rect{0, w.y() - ui::kToolbarHeight, w.width(), ui::kToolbarHeight});
    // The title label spans the bar with 20 points left at each side: x is 20 and the width is the
    // bar's width minus 40.
    auto label = std::make_shared<ui::Label>(ui::Rect{20, 7, w.width() - 40, 30});
    label->setText(title);
    label->setTextAlignment(ui::TextAlignment::Center);
    bar->addSubview(label);
    bar->setItems(std::move(items));
    return bar;
}

ui::BarButtonItemPtr flexibleSpace()
{
    return std::make_shared<ui::BarButtonItem>(ui::BarButtonItem::SystemItem::FlexibleSpace);
}

TEST_F(PickerTest, TheToolbarsDoneTakesTheWheelsRowAndLowersThePicker)
{
    showOptions(5);
    std::string chosen;
    auto done = std::make_shared<ui::BarButtonItem>(ui::BarButtonItem::SystemItem::Done);
    auto bar = place(toolbarAbove(*picker, "请选择", {flexibleSpace(), done}));
    // The action reads the wheel's row at tap time, then moves the bar to y 667 and the wheel to
    // 667 + 44 = 711, below the screen's bottom edge.
    done->setAction(options, [&](ui::BarButtonItem&) {
        chosen = options->options[static_cast<std::size_t>(picker->selectedRowInComponent(0))];
        bar->setFrame({0, 667, 375, 44});
        picker->setFrame({0, 711, 375, 216});
    });
    EXPECT_NE(app.describe().find("Toolbar ~ [完成]\n      Label \"请选择\"\n"), std::string::npos) << app.describe();
    EXPECT_EQ(app.describe().find("Button \"完成\""), std::string::npos) << "the item shows on the bar's line only";

    ASSERT_TRUE(app.turnWheel(*picker, 0, 2));
    EXPECT_TRUE(app.tapToolbarItem("完成"));
    // Row 2 is the third option, 30万.
    EXPECT_EQ(chosen, "30万");

    chosen.clear();
    // Once lowered, the item is off screen, so the tap returns false and the action does not run.
    EXPECT_FALSE(app.tapToolbarItem("完成")) << "the lowered bar is out of the finger's reach";
    EXPECT_EQ(chosen, "");
    // No bar holds an item with this title, which tapToolbarItem treats as an error rather than a
    // miss.
    EXPECT_THROW(app.tapToolbarItem("取消"), std::runtime_error);
}

TEST_F(PickerTest, ToolbarItemsLineUpAndFlexibleSpacesShareTheRoomLeft)
{
    auto item = [](const char* title) { return std::make_shared<ui::BarButtonItem>(title); };
    struct Case {
        std::vector<ui::BarButtonItemPtr> items;
        const char* drawn;
        double cancelX; // -1: no 取消
        double doneX;
    };
    // "完成" and "取消" are 30 points wide; the bar has 12 points at each end.
    const Case cases[] = {
        {{flexibleSpace(), item("完成")}, "~ [完成]", -1, 375 - 12 - 30},
        {{item("取消"), flexibleSpace(), item("完成")}, "[取消] ~ [完成]", 12, 375 - 12 - 30},
        {{flexibleSpace(), item("完成"), flexibleSpace()}, "~ [完成] ~", -1, (375 - 30) / 2.0},
        {{item("取消"), item("完成")}, "[取消] [完成]", 12, 12 + 30 + 8},
    };
    // Worked positions: a leading space pushes 完成 to 375 - 12 - 30 = 333. A space on each side
    // splits the spare room, giving 12 + (375 - 24 - 30) / 2 = 172.5. With no space, items line up
    // from 12 with 8 points between them, giving 12 + 30 + 8 = 50.
    for (const auto& c : cases) {
        auto bar = place(toolbarAbove(*picker, "请选择", c.items));
        EXPECT_EQ(bar->itemsText(), c.drawn);
        const auto* cancel = bar->itemShowing("取消");
        // itemShowing returns null when no such item is on the bar; that becomes -1 to match the
        // cases without 取消.
        EXPECT_EQ(cancel ? bar->viewForItem(*cancel)->frame().x() : -1, c.cancelX) << c.drawn;
        EXPECT_EQ(bar->viewForItem(*bar->itemShowing("完成"))->frame().x(), c.doneX) << c.drawn;
        // Each case's bar is removed before the next is placed, so only one bar is on screen at a
        // time.
        bar->removeFromSuperview();
    }
}

TEST_F(PickerTest, TheDateToolbarsPlainItemWritesTheDateLastTurnedTo)
{
    const core::DateFormat day("yyyy-MM-dd");
    auto wheels = place(std::make_shared<ui::DatePicker>(ui::Rect{0, 451, 375, 216}));
    wheels->setMode(ui::DatePicker::Mode::Date);
    auto dateLabel = place(std::make_shared<ui::Label>(ui::Rect{15, 100, 200, 20}));
    std::string dateStr;
    // dateStr is refreshed on each value change of the wheels; the item's action only copies it
    // into the label.
    wheels->addTarget(core::Owner::none(), [&](ui::Control&) { dateStr = day.format(wheels->date()); }, ui::ValueChanged);
    auto finished = std::make_shared<ui::BarButtonItem>("完成");
    finished->setAction(core::Owner::none(), [&](ui::BarButtonItem&) { dateLabel->setText(dateStr); });
    place(toolbarAbove(*wheels, "请选择时间", {flexibleSpace(), finished}));
    EXPECT_NE(app.describe().find("Toolbar ~ [完成]\n      Label \"请选择时间\"\n"), std::string::npos) << app.describe();

    // Turning the wheels fires the value change that fills dateStr before the tap.
    wheels->turnWheelsToDate(*day.parse("2026-03-05"));
    EXPECT_TRUE(app.tapToolbarItem("完成"));
    EXPECT_EQ(dateLabel->text(), "2026-03-05");
}

TEST_F(PickerTest, SelectingFromCodeStaysWithinTheRows)
{
    showOptions(4);
    // Rows selected from code are clamped: 9 with four rows becomes 3, and -2 becomes 0.
    picker->selectRow(9, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    picker->selectRow(-2, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
}

TEST_F(PickerTest, DatePickerKeepsItsDateWithinTheLimits)
{
    const core::DateFormat day("yyyy-MM-dd");
    auto date = [&](const char* text) { return *day.parse(text); };
    auto datePicker = place(std::make_shared<ui::DatePicker>());
    datePicker->setMode(ui::DatePicker::Mode::Date);
    datePicker->setMinimumDate(date("2026-01-01"));
    datePicker->setMaximumDate(date("2026-12-31"));
    int changes = 0;
    datePicker->addTarget(
        core::Owner::none(), [&](ui::Control&) { ++changes; }, ui::ValueChanged);

    struct Case {
        const char* turnedTo;
        const char* shows;
    };
    // A date turned to outside the limits is pulled to the nearer limit. Each turn counts as a
    // change even when clamped, giving 3.
    const Case cases[] = {{"2026-06-01", "2026-06-01"}, {"2025-05-05", "2026-01-01"}, {"2027-03-01", "2026-12-31"}};
    for (const auto& c : cases) {
        datePicker->turnWheelsToDate(date(c.turnedTo));
        EXPECT_EQ(datePicker->displayText(), c.shows) << c.turnedTo;
    }
    EXPECT_EQ(changes, 3);

    // setDate from code sends no value change, so the count stays at 3 while the date still
    // updates.
    datePicker->setDate(date("2026-02-02"));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(day.format(datePicker->date()), "2026-02-02");
}

} // namespace
