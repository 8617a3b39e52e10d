#include "platform/core/DateFormat.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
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
    int numberOfRowsInComponent(ui::PickerView&, int) override { return static_cast<int>(options.size()); }
    std::optional<std::string> titleForRow(const ui::PickerView&, int row, int) override
    {
        return options[static_cast<std::size_t>(row)];
    }
    void didSelectRow(ui::PickerView&, int row, int component) override
    {
        told.push_back(std::to_string(component) + ":" + std::to_string(row));
    }
};

class PickerTest : public liststest::Stage {
protected:
    void SetUp() override
    {
        Stage::SetUp();
        picker = place(std::make_shared<ui::PickerView>(ui::Rect{0, 451, 375, 216}));
        picker->setDelegate(options);
    }

    void showOptions(int count)
    {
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
    picker->selectRow(3, 0, true);
    EXPECT_TRUE(options->told.empty());
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);

    ASSERT_TRUE(app.turnWheel(*picker, 0, 1));
    EXPECT_FALSE(app.turnWheel(*picker, 0, 5));
    EXPECT_EQ(options->told, (std::vector<std::string>{"0:1"}));
    EXPECT_NE(app.describe().find("PickerView \"20万\""), std::string::npos) << app.describe();
}

TEST_F(PickerTest, SelectingFromCodeStaysWithinTheRows)
{
    showOptions(4);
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
    datePicker->addTarget({}, [&](ui::Control&) { ++changes; }, ui::ValueChanged);

    struct Case {
        const char* turnedTo;
        const char* shows;
    };
    const Case cases[] = {{"2026-06-01", "2026-06-01"}, {"2025-05-05", "2026-01-01"}, {"2027-03-01", "2026-12-31"}};
    for (const auto& c : cases) {
        datePicker->turnWheelsToDate(date(c.turnedTo));
        EXPECT_EQ(datePicker->displayText(), c.shows) << c.turnedTo;
    }
    EXPECT_EQ(changes, 3);

    datePicker->setDate(date("2026-02-02"));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(day.format(datePicker->date()), "2026-02-02");
}

} // namespace
