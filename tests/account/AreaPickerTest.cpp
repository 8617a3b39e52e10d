// The area picker over the region database the app carries: its first
// choice, the wheels filling each other, a city without districts, and the
// delegate told of every turn.

#include "account/HZAreaPickerView.h"
#include "platform/ui/PickerView.h"
#include "shell/ZQViewController.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

namespace {

// Counts the turns it is told of.
class Listener : public HZAreaPickerDelegate {
public:
    // Shows the area picker in its province-city-district style on a bare host screen and checks
    // its three wheels against the location it reports. SetUp pushes the host, builds the picker
    // with a Listener as delegate and slides it into the host's view. Each test then turns wheels
    // through the driver and reads the selected rows, the wheels' text and picker->location().
    // Listener::told counts delegate calls: the initial selection makes none, and each turn
    // checked here adds one.
    void pickerDidChaneStatus(HZAreaPickerView&) override { ++told; }
    int told = 0;
};

class AreaPickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_shared<ZQViewController>();
        app.show(host);
        // The listener member is initialised at construction, before SetUp runs, so it already
        // exists when it is handed to the picker.
        picker = HZAreaPickerView::initWithStyle(HZAreaPickerView::kProvinceCityDistrict, listener);
        picker->showInView(*host->view());
        // Running the clock by 400 lets the slide-in end, so frame checks see the picker resting
        // on the host's bottom edge.
        app.advance(400);
    }

    ui::PickerView& wheels() { return *picker->locatePicker(); }
    const HZLocation& chosen() { return *picker->location(); }

    apptest::AppDriver app;
    std::shared_ptr<ZQViewController> host;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::shared_ptr<HZAreaPickerView> picker;
};

TEST_F(AreaPickerTest, StartsOnTheThirtiethProvinceItsFirstCityAndDistrict)
{
    EXPECT_EQ(wheels().selectedRowInComponent(0), 29);
    EXPECT_EQ(wheels().selectedRowInComponent(1), 0);
    EXPECT_EQ(wheels().selectedRowInComponent(2), 0);
    EXPECT_EQ(wheels().displayText(), "宁夏回族自治区 | 银川市 | 兴庆区");
    ASSERT_TRUE(picker->location());
    EXPECT_EQ(chosen().provinceID, "640000");
    EXPECT_EQ(chosen().cityID, "640100");
    EXPECT_EQ(chosen().areaID, "640104");
    EXPECT_EQ(chosen().areaText(), "宁夏回族自治区银川市兴庆区");
    EXPECT_EQ(listener->told, 0);
}

TEST_F(AreaPickerTest, SlidesUpOntoTheBottomOfItsHost)
{
    EXPECT_EQ(picker->frame().maxY(), host->view()->bounds().height());
    picker->cancelPicker();
    app.advance(400);
    EXPECT_EQ(picker->superview(), nullptr);
}

TEST_F(AreaPickerTest, TurningTheProvinceStartsItsCitiesAndDistrictsAtTheTop)
{
    // The city is turned first, then the province back to row 0. Changing the province resets city
    // and district to their first rows, and the two turns give told == 2.
    app.turnWheel(wheels(), 1, 1);
    app.turnWheel(wheels(), 0, 0);
    EXPECT_EQ(wheels().displayText(), "北京市 | 市辖区 | 东城区");
    EXPECT_EQ(chosen().provinceID, "110000");
    EXPECT_EQ(chosen().cityID, "110100");
    EXPECT_EQ(chosen().areaID, "110101");
    EXPECT_EQ(listener->told, 2);
}

TEST_F(AreaPickerTest, TurningTheCityKeepsTheProvince)
{
    app.turnWheel(wheels(), 1, 1);
    EXPECT_EQ(chosen().provinceID, "640000");
    EXPECT_EQ(chosen().state, "宁夏回族自治区");
    EXPECT_EQ(chosen().cityID, "640200");
    EXPECT_EQ(chosen().city, "石嘴山市");
    EXPECT_EQ(wheels().selectedRowInComponent(2), 0);
    // The district is compared with the wheel's own row-0 title, so the test needs no district
    // name for this city.
    EXPECT_EQ(chosen().district, wheels().titleForRow(0, 2));
}

TEST_F(AreaPickerTest, ACityWithoutDistrictsClearsTheDistrict)
{
    // Row 18 of the province wheel and row 16 of its city wheel are positions in the picker's
    // data. The ASSERT checks the province before the city wheel is turned.
    app.turnWheel(wheels(), 0, 18);
    ASSERT_EQ(chosen().state, "广东省");
    app.turnWheel(wheels(), 1, 16);
    EXPECT_EQ(chosen().city, "东莞市");
    EXPECT_EQ(chosen().cityID, "441900");
    EXPECT_EQ(wheels().numberOfRowsInComponent(2), 0);
    // With no districts the district wheel has no rows, region() is false, and areaText joins only
    // province and city.
    EXPECT_FALSE(picker->region());
    EXPECT_EQ(chosen().areaID, "");
    EXPECT_EQ(chosen().district, "");
    EXPECT_EQ(chosen().areaText(), "广东省东莞市");
}

TEST_F(AreaPickerTest, TheDelegateHearsADistrictTurnToo)
{
    app.turnWheel(wheels(), 2, 1);
    EXPECT_EQ(listener->told, 1);
    EXPECT_EQ(chosen().district, "西夏区");
    EXPECT_EQ(chosen().areaID, "640105");
}

} // namespace
