// A scripted session on a screen that asks of a person what the screens
// of the app ask: turn the wheels of a place and take them with the
// toolbar's "完成", set a date, delete a plate from a list, drag the
// service badge aside.

#include "platform/core/DateFormat.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "tests/app/TerminalFixture.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::map<std::string, std::vector<std::string>> kCities{
    {"江苏省", {"南京市", "苏州市"}},
    {"浙江省", {"杭州市", "宁波市", "温州市"}},
};

// The wheels of a place: provinces on the left, the chosen province's
// cities on the right.
class PlaceWheels : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    int numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
    int numberOfRowsInComponent(ui::PickerView&, int component) override
    {
        return static_cast<int>(component == 0 ? kCities.size() : cities().size());
    }
    std::optional<std::string> titleForRow(const ui::PickerView&, int row, int component) override
    {
        if (component == 0) {
            return std::next(kCities.begin(), row)->first;
        }
        return cities()[static_cast<std::size_t>(row)];
    }
    void didSelectRow(ui::PickerView& picker, int row, int component) override
    {
        if (component == 0) {
            province = row;
            picker.reloadComponent(1);
            picker.selectRow(0, 1, false);
        }
    }

    [[nodiscard]] const std::vector<std::string>& cities() const
    {
        return std::next(kCities.begin(), province)->second;
    }

    int province = 0;
};

// The member's plates; all but the first (the car being insured) may be
// deleted.
class Plates : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::vector<std::string> plates{"沪A12345", "浙B67890", "苏C24680"};

    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(plates.size()); }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override
    {
        auto cell = table.dequeueReusableCell("plate", path);
        cell->textLabel().setText(plates[static_cast<std::size_t>(path.row)]);
        return cell;
    }
    bool canEditRowAtIndexPath(ui::TableView&, ui::IndexPath path) override { return path.row > 0; }
    std::optional<std::string> titleForDeleteConfirmationButton(ui::TableView&, ui::IndexPath) override
    {
        return "删除";
    }
    void commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle, ui::IndexPath path) override
    {
        plates.erase(plates.begin() + path.row);
        table.reloadData();
    }
};

// The service badge: it follows the finger and stays inside its superview.
class Badge : public ui::Label {
public:
    explicit Badge(ui::Rect frame) : Label(frame)
    {
        setText("客服");
        setUserInteractionEnabled(true);
    }

    void touchesBegan(const ui::Touch& touch) override { start_ = touch.locationInView(this); }
    void touchesMoved(const ui::Touch& touch) override
    {
        const ui::Point point = touch.locationInView(this);
        const ui::Size own = bounds().size;
        const ui::Size room = superview()->bounds().size;
        setCenter({std::clamp(center().x + point.x - start_.x, own.width / 2, room.width - own.width / 2),
                   std::clamp(center().y + point.y - start_.y, own.height / 2, room.height - own.height / 2)});
    }

private:
    ui::Point start_;
};

class CarScreen : public ui::ViewController {
public:
    void viewDidLoad() override
    {
        ViewController::viewDidLoad();
        table = std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 150});
        table->setDataSource(plates);
        table->setDelegate(plates);
        table->reloadData();
        view()->addSubview(table);

        auto done = std::make_shared<ui::BarButtonItem>("完成");
        done->setAction(weak_from_this(), [this](ui::BarButtonItem&) {
            place = picker->displayText();
        });
        auto bar = std::make_shared<ui::Toolbar>(ui::Rect{0, 150, 375, ui::kToolbarHeight});
        bar->setItems({std::make_shared<ui::BarButtonItem>(ui::BarButtonItem::SystemItem::FlexibleSpace), done});
        view()->addSubview(bar);
        picker = std::make_shared<ui::PickerView>(ui::Rect{0, 194, 375, 180});
        picker->setDataSource(wheels);
        picker->setDelegate(wheels);
        picker->reloadAllComponents();
        view()->addSubview(picker);

        registered = std::make_shared<ui::DatePicker>(ui::Rect{0, 380, 375, 180});
        registered->setMode(ui::DatePicker::Mode::Date);
        registered->setDate(*day.parse("2020-01-01"));
        registered->setMaximumDate(day.parse("2026-12-31"));
        view()->addSubview(registered);

        badge = std::make_shared<Badge>(ui::Rect{300, 600, 60, 40});
        view()->addSubview(badge);
    }

    const core::DateFormat day{"yyyy-MM-dd"};
    std::shared_ptr<Plates> plates = std::make_shared<Plates>();
    std::shared_ptr<PlaceWheels> wheels = std::make_shared<PlaceWheels>();
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::PickerView> picker;
    std::shared_ptr<ui::DatePicker> registered;
    std::shared_ptr<Badge> badge;
    std::string place;
};

class ScreenVerbsTest : public TerminalFixture {
protected:
    void SetUp() override
    {
        app.show(screen);
        // The terminal's commands wait in real time.
        core::RunLoop::main().setClock(std::make_shared<core::SteadyClock>());
    }

    uitest::Driver app;
    std::shared_ptr<CarScreen> screen = std::make_shared<CarScreen>();
};

TEST_F(ScreenVerbsTest, APersonChoosesAPlaceAndADateDeletesAPlateAndDragsTheBadge)
{
    EXPECT_EQ(run(R"(# Where the car is registered: the province, then its city.
wheel 1 浙江省
wheel 2 3
tap 完成
date 2024-06-30
delete 浙B67890
drag 客服 -500 -100
)",
                  true),
              0)
        << output;

    EXPECT_EQ(screen->place, "浙江省 | 温州市");
    EXPECT_EQ(screen->day.format(screen->registered->date()), "2024-06-30");
    EXPECT_EQ(screen->plates->plates, (std::vector<std::string>{"沪A12345", "苏C24680"}));
    // Dragged to the left edge and up by 100 points.
    EXPECT_EQ(screen->badge->frame().origin, (ui::Point{0, 500})) << output;
    EXPECT_NE(output.find("PickerView \"浙江省 | 温州市\""), std::string::npos) << output;
}

TEST_F(ScreenVerbsTest, WhatTheScreenCannotDoIsSaidAndChangesNothing)
{
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"wheel 3 1", "error: the picker has 2 wheels"},
        {"wheel 2 上海市", "error: wheel 2 has no row \"上海市\" (it has 2 rows)"},
        {"wheel 1 9", "error: wheel 1 has no row 9 (it has 2 rows)"},
        {"date 2027-01-01", "error: the date picker's limits keep it from 2027-01-01: it shows 2026-12-31"},
        {"date 01/01/2024", "error: \"01/01/2024\" is no date the picker's wheels can show"},
        {"delete 沪A12345", "error: row [0, 0] offers no deletion"},
        {"delete 完成", "error: Button \"完成\" is in no row of a list"},
        {"delete 京A00000", "error: nothing on screen shows \"京A00000\""},
        {"drag 京A00000 1 1", "error: nothing on screen shows \"京A00000\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        printed.str("");
        EXPECT_EQ(run(std::string(c.line) + "\n"), 0);
        EXPECT_NE(output.find(c.error), std::string::npos) << output;
    }
    EXPECT_EQ(screen->plates->plates.size(), 3u);
    EXPECT_EQ(screen->place, "");
}

} // namespace
