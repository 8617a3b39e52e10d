// Adding and changing a mailing address: the fields, the area picker with
// its toolbar, the default switch, the phone check, and the answers.

#include "account/ZQMyLocationAddVC.h"
#include "account/ZQMyLocationVC.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr const char* kAdd = "safe/address/add";
constexpr const char* kList = "safe/address/list";

// Each test starts signed in with the address list open over a hidden bottom bar, after its first
// answers. Every count of list requests therefore includes the one made here.
class AddressEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        app.startLoggedIn();
        // As the "我的" tab opens it, over the tab bar.
        auto list = std::make_shared<ZQMyLocationVC>();
        list->hidesBottomBarWhenPushed = true;
        app.open(list);
        app.waitForAnswers();
    }

    void openAdd()
    {
        app.tapBarItem("添加");
        app.settle();
    }

    // Rows are counted in section 0. The tests below expect row 0 to be the default address with
    // id 501 in 浙江省杭州市西湖区, and row 1 to lie in 宁夏回族自治区银川市兴庆区.
    void openEdit(int row)
    {
        app.tapRow({0, row});
        app.settle();
    }

    ZQMyLocationAddVC& editor() { return dynamic_cast<ZQMyLocationAddVC&>(*app.topScreen()); }

    // Clearing first makes the typed text replace what an edited address already holds instead of
    // adding to it.
    void type(ui::TextField* field, const std::string& text)
    {
        field->setText("");
        app.typeInto(*field, text);
    }

    void openPicker()
    {
        // Tapping the area field opens the picker; the 400 ms advance lets its showing finish
        // before the wheels are read.
        app.tap(*editor().areaTextField());
        app.advance(400);
    }

    // Valid only while the picker is open: locatePicker() is null once it closes.
    ui::PickerView& wheels() { return *editor().locatePicker()->locatePicker(); }
    // Whether the window draws the toolbar's Done item.
    bool doneShown() { return app.describe().find("[完成]") != std::string::npos; }

    void save()
    {
        app.tapBarItem("保存");
        app.waitForAnswers();
        app.settle();
    }

    apptest::AppSession app;
};

TEST_F(AddressEditTest, ANewAddressWithTheAreaFromTheWheelsIsSentAndTheListReloads)
{
    openAdd();
    type(editor().nameTextField(), "周杰");
    type(editor().phoneTextField(), "13700137000");
    type(editor().diziTextField(), "中山路1号");
    openPicker();
    ASSERT_NE(editor().locatePicker(), nullptr);
    app.turnWheel(wheels(), 0, 18);
    app.turnWheel(wheels(), 1, 2);
    // Turning the wheels alone writes nothing; the area is written only by Done.
    EXPECT_EQ(editor().areaTextField()->text(), "");
    ASSERT_TRUE(app.tapToolbarItem("完成"));
    app.advance(400);
    EXPECT_EQ(editor().areaTextField()->text(), "广东省深圳市罗湖区");
    EXPECT_EQ(editor().locatePicker(), nullptr);
    // A new address starts with the switch off, so this tap is what sends Default "1".
    app.tap(*editor().switchBtn());
    save();

    const auto sent = app.requestsTo(kAdd);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("Receiver"), "周杰");
    EXPECT_EQ(sent[0].field("Mobile"), "13700137000");
    EXPECT_EQ(sent[0].field("Addr"), "中山路1号");
    EXPECT_EQ(sent[0].field("Area"), "广东省深圳市罗湖区");
    EXPECT_EQ(sent[0].field("Default"), "1");
    // A new address sends no AddrID field at all.
    EXPECT_EQ(sent[0].field("AddrID"), std::nullopt);
    EXPECT_EQ(app.topScreen()->title(), "保单邮寄地址管理");
    app.waitForAnswers();
    // The save returns to the list, which asks once more: two list requests, counting the one from
    // SetUp.
    EXPECT_EQ(app.requestsTo(kList).size(), 2U);
}

TEST_F(AddressEditTest, TheToolbarsDoneIsOutOfSightUntilTheWheelsShowAndGoesAfterDone)
{
    for (const bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "a new address" : "an address changed");
        if (adding) {
            openAdd();
        } else {
            openEdit(1);
        }
        // Before the picker opens, Done is neither drawn nor tappable, in both the add and the
        // edit flow.
        EXPECT_FALSE(doneShown()) << app.describe();
        EXPECT_FALSE(app.tapToolbarItem("完成"));

        openPicker();
        ASSERT_NE(editor().locatePicker(), nullptr);
        EXPECT_TRUE(doneShown()) << app.describe();

        ASSERT_TRUE(app.tapToolbarItem("完成"));
        app.advance(400);
        EXPECT_EQ(editor().locatePicker(), nullptr);
        EXPECT_FALSE(doneShown()) << app.describe();
        EXPECT_FALSE(app.tapToolbarItem("完成"));
        // Back to the list between rounds, waiting for its answers so the next round starts from a
        // loaded list.
        app.tapBack();
        app.settle();
        app.waitForAnswers();
    }
}

TEST_F(AddressEditTest, APhoneOfTenCharactersIsRefusedAndElevenLettersAreSent)
{
    openAdd();
    // Ten digits: an alert, nothing sent, and the text stays as typed.
    type(editor().phoneTextField(), "1380013800");
    app.tapBarItem("保存");
    EXPECT_EQ(app.alertTitles(), std::vector<std::string>{"手机号格式有误"});
    app.tapAlertButton("确定");
    EXPECT_TRUE(app.requestsTo(kAdd).empty());
    EXPECT_EQ(editor().phoneTextField()->text(), "1380013800");

    // Eleven letters pass, so the check shown here turns on the count of characters alone.
    type(editor().phoneTextField(), "abcdefghijk");
    save();
    EXPECT_EQ(app.requestsTo(kAdd).size(), 1U);
}

TEST_F(AddressEditTest, EditingTheDefaultAddressKeepsItDefaultUnlessSwitchedOff)
{
    openEdit(0);
    EXPECT_TRUE(editor().switchBtn()->isOn());
    EXPECT_EQ(editor().areaTextField()->text(), "浙江省杭州市西湖区");
    save();
    auto sent = app.requestsTo(kAdd);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("Default"), "1");
    EXPECT_EQ(sent[0].field("AddrID"), "501");

    app.waitForAnswers();
    openEdit(0);
    app.tap(*editor().switchBtn());
    save();
    sent = app.requestsTo(kAdd);
    ASSERT_EQ(sent.size(), 2U);
    // With the switch turned off, the same edit sends Default "0".
    EXPECT_EQ(sent[1].field("Default"), "0");
}

TEST_F(AddressEditTest, ATapOutsideThePickerClosesItAndKeepsTheArea)
{
    openEdit(1);
    openPicker();
    // A turned wheel followed by a tap outside closes the picker without writing the wheels' area.
    app.turnWheel(wheels(), 0, 0);
    app.tapBackground();
    app.advance(400);
    EXPECT_EQ(editor().locatePicker(), nullptr);
    EXPECT_EQ(editor().areaTextField()->text(), "宁夏回族自治区银川市兴庆区");
}

TEST_F(AddressEditTest, SavingWithThePickerOpenSendsTheAreaAsItStood)
{
    openEdit(1);
    openPicker();
    app.turnWheel(wheels(), 0, 0);
    // Saving with the picker open sends the field's text, not what the wheels show.
    save();
    const auto sent = app.requestsTo(kAdd);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("Area"), "宁夏回族自治区银川市兴庆区");
}

TEST_F(AddressEditTest, ARefusedSaveShowsTheMessageAndKeepsTheTexts)
{
    // An answer with flag 0 takes the invalid path: its msg is toasted, the add screen stays, and
    // no spinner remains.
    app.answer(kAdd, R"({"flag":0,"msg":"地址不完整","data":null})");
    openAdd();
    type(editor().phoneTextField(), "13700137000");
    save();
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"地址不完整"});
    EXPECT_EQ(app.topScreen()->title(), "添加保单邮寄地址");
    EXPECT_EQ(editor().phoneTextField()->text(), "13700137000");
    EXPECT_TRUE(app.spinnerTexts().empty());
    // Runs past the toast's default two seconds.
    app.advance(2500);
}

TEST_F(AddressEditTest, ACityWithoutDistrictsWritesTheProvinceAndCityOnly)
{
    openAdd();
    openPicker();
    app.turnWheel(wheels(), 0, 18);
    // With these rows the expected text holds only the province and the city, with no district.
    app.turnWheel(wheels(), 1, 16);
    app.tapToolbarItem("完成");
    app.advance(400);
    EXPECT_EQ(editor().areaTextField()->text(), "广东省东莞市");
}

} // namespace
