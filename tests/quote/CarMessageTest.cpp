// Entering the car as its registration certificate gives it: the checks
// before "下一步", the identification code in capitals, the registration
// date from the wheel under its toolbar, the help picture, and the car
// handed to the car-model list with the values the form was opened with.

#include "platform/core/RunLoop.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "quote/ZQCarMessageVC.h"
#include "quote/ZQCarModelVC.h"
#include "shell/DateUtils.h"
#include "tests/quote/CarRoadSample.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Each test starts on a car data form filled with sampleCarRoad().
class CarMessageTest : public testing::Test {
protected:
    void SetUp() override
    {
        app.startLoggedIn();
        auto screen = std::make_shared<ZQCarMessageVC>();
        screen->values = sampleCarRoad();
        // The list pointer is kept so the last test can show that the same list reaches the model
        // list.
        ids = screen->values.InsuranceIDArray;
        form = screen;
        app.open(screen);
    }

    [[nodiscard]] ZQCarMessageVC& screen() const { return *form.lock(); }
    [[nodiscard]] ui::TextField& brand() { return app.findByName<ui::TextField>("brandTextField"); }
    [[nodiscard]] ui::TextField& vin() { return app.findByName<ui::TextField>("carTextField"); }
    [[nodiscard]] ui::TextField& engine() { return app.findByName<ui::TextField>("engineTextField"); }
    [[nodiscard]] std::string dateShown() { return app.findByName<ui::Label>("timeLB").text(); }
    // The wheel is up when its top edge lies within the view's height, as on the
    // insured-information form.
    [[nodiscard]] bool pickerUp() const
    {
        auto& self = screen();
        return self.datePicker()->frame().y() < self.view()->frame().height();
    }
    // The form counts as dimmed whenever ctrlView's background is anything but clear.
    [[nodiscard]] bool dimmed() const { return screen().ctrlView()->backgroundColor() != ui::Color::clear(); }

    void fillCar()
    {
        app.typeInto(brand(), "宝来");
        // The code is typed in lower case on purpose. The model list later receives it in
        // capitals.
        app.typeInto(vin(), "lfv2a21k6c4000001");
        app.typeInto(engine(), "CFB123456");
        app.pressReturn();
    }

    void pickDate(const std::string& date)
    {
        app.tap("注册日期");
        app.settle();
        EXPECT_TRUE(app.turnDatePicker(*screen().datePicker(), date));
        app.tapToolbarItem("完成");
        app.settle();
    }

    void tapNext()
    {
        app.tapBarItem("下一步");
        app.settle();
    }

    [[nodiscard]] static std::string today()
    {
        // Today's date is read from the run loop's wall clock and formatted the same way as the
        // shown date, so the checks follow the test clock.
        return DateUtils::dateToDateStr(core::Date{core::RunLoop::main().clock().wallSeconds()});
    }

    apptest::AppSession app;
    std::weak_ptr<ZQCarMessageVC> form;
    core::ListPtr ids;
};

TEST_F(CarMessageTest, OpensWithTheOwnersNameAndEmptyEntries)
{
    EXPECT_EQ(app.topScreen()->title(), "填写车辆信息");
    EXPECT_EQ(app.findByName<ui::Label>("nameLB").text(), "张三");
    EXPECT_TRUE(brand().text().empty());
    EXPECT_FALSE(pickerUp());
    EXPECT_FALSE(app.logContains("layout"));
}

// Checks run in a fixed order: brand, identification code, engine number, registration date. Each
// round adds one entry and expects the next reminder.
TEST_F(CarMessageTest, NextNamesTheFirstMissingEntryOnly)
{
    struct Step {
        std::function<void()> fill;
        const char* reminder;
    };
    const Step steps[] = {
        {[] {}, "请输入品牌型号"},
        {[this] { app.typeInto(brand(), "宝来"); }, "请输入车辆识别代码"},
        {[this] { app.typeInto(vin(), "LFV2A21K6C4000001"); }, "请输入发动机号码"},
        {[this] { app.typeInto(engine(), "CFB123456"); }, "请输入注册日期"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.reminder);
        step.fill();
        // Ends editing before each tap on "下一步".
        app.tapBackground();
        tapNext();
        EXPECT_EQ(app.toastTexts(), Strings{step.reminder});
        // The form stays on top after every failed check.
        EXPECT_EQ(app.topScreen()->className(), "ZQCarMessageVC");
        app.advance(2000);
    }
}

TEST_F(CarMessageTest, TheIdentificationCodeIsWrittenInCapitalsAsItIsTyped)
{
    // Each character is capitalised as it is typed: "lfv2a" shows "LFV2A", and "21k" appended
    // gives "LFV2A21K".
    app.typeInto(vin(), "lfv2a");
    EXPECT_EQ(vin().text(), "LFV2A");
    app.typeInto(vin(), "21k");
    EXPECT_EQ(vin().text(), "LFV2A21K");
}

TEST_F(CarMessageTest, TheBrandTypesOnTheDefaultKeyboardAndTheCodesOnTheAsciiOne)
{
    // The brand field uses the default keyboard and both codes use the ASCII keyboard. All three
    // fields have a Done return key.
    const std::pair<ui::TextField*, ui::KeyboardType> cases[] = {
        {&brand(), ui::KeyboardType::Default},
        {&vin(), ui::KeyboardType::ASCIICapable},
        {&engine(), ui::KeyboardType::ASCIICapable},
    };
    for (const auto& [field, keyboard] : cases) {
        SCOPED_TRACE(field->placeholder());
        app.tap(*field);
        EXPECT_EQ(field->traits().keyboardType, keyboard);
        EXPECT_EQ(field->traits().returnKeyType, ui::ReturnKeyType::Done);
    }
    // One return closes the keyboard, whichever field was last tapped.
    app.pressReturn();
    EXPECT_FALSE(app.keyboardShown());
}

TEST_F(CarMessageTest, TheWheelOffersNoDayAfterTodayAndDoneWritesTheChosenDate)
{
    // Tapping the date row while the brand field is editing hides the keyboard before the wheel
    // rises.
    app.tap(brand());
    app.tap("注册日期");
    app.settle();
    EXPECT_FALSE(app.keyboardShown());
    EXPECT_TRUE(pickerUp());
    EXPECT_TRUE(dimmed());
    auto& picker = *screen().datePicker();
    EXPECT_EQ(picker.mode(), ui::DatePicker::Mode::Date);
    ASSERT_TRUE(picker.maximumDate());
    // The latest date the wheel allows is today, so no later day can be chosen.
    EXPECT_EQ(DateUtils::dateToDateStr(*picker.maximumDate()), today());

    EXPECT_TRUE(app.turnDatePicker(picker, "2016-05-20"));
    // dateStr follows the wheel as it turns, but the label changes only on "完成".
    EXPECT_EQ(screen().dateStr(), "2016-05-20");
    app.tapToolbarItem("完成");
    app.settle();
    EXPECT_EQ(dateShown(), "2016-05-20");
    EXPECT_FALSE(pickerUp());
    EXPECT_FALSE(dimmed());
}

TEST_F(CarMessageTest, DoneWithoutTurningTheWheelTakesTheDayItShows)
{
    app.tap("注册日期");
    app.settle();
    app.tapToolbarItem("完成");
    app.settle();
    // Taking an unturned wheel writes the date it shows, which is today.
    EXPECT_EQ(dateShown(), today());
}

TEST_F(CarMessageTest, ADateTurnedButNotTakenIsNoRegistrationDate)
{
    fillCar();
    app.tap("注册日期");
    app.settle();
    EXPECT_TRUE(app.turnDatePicker(*screen().datePicker(), "2016-05-20"));
    // A tap on the dimmed background closes the wheel without taking its date.
    app.tapBackground();
    app.settle();
    EXPECT_FALSE(pickerUp());
    EXPECT_FALSE(dimmed());
    EXPECT_EQ(dateShown(), "请选择注册日期");
    tapNext();
    EXPECT_EQ(app.toastTexts(), Strings{"请输入注册日期"});
    app.advance(2000);
}

TEST_F(CarMessageTest, TheHelpPictureShowsOverTheDimmedFormUntilClosed)
{
    app.tap(app.findByName("carBrandHelp"));
    EXPECT_TRUE(dimmed());
    const auto pictures = app.findAll([](const ui::View& v) {
        const auto* image = dynamic_cast<const ui::ImageView*>(&v);
        return image && image->image() && image->image()->name() == "carBrand.png";
    });
    ASSERT_EQ(pictures.size(), 1U);
    // The picture is 241 wide and centred in a 375-wide view.
    EXPECT_EQ(pictures[0]->frame().x(), (375 - 241) / 2);
    EXPECT_EQ(pictures[0]->frame().y(), 128);

    // A tap just inside the picture's right edge closes it, removing the dimming and every subview
    // of ctrlView.
    app.tapAt({pictures[0]->frame().maxX() - 10, 128 + 10 + 64});
    app.settle();
    EXPECT_FALSE(dimmed());
    EXPECT_TRUE(screen().ctrlView()->subviews().empty());
}

TEST_F(CarMessageTest, NextHandsTheCarAndTheQuoteToTheCarModelList)
{
    fillCar();
    pickDate("2016-05-20");
    tapNext();
    app.waitForAnswers();
    app.settle();

    // Besides the car entries, the model list also receives the quote values the form was opened
    // with.
    auto* models = dynamic_cast<ZQCarModelVC*>(app.topScreen());
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(models->brandText.text(), "宝来");
    EXPECT_EQ(models->carText.text(), "LFV2A21K6C4000001");
    EXPECT_EQ(models->engineText.text(), "CFB123456");
    EXPECT_EQ(models->time.text(), "2016-05-20");
    EXPECT_EQ(models->values.paritiy.text(), "快速报价");
    EXPECT_EQ(models->values.name.text(), "张三");
    EXPECT_EQ(models->values.CarPlate.text(), "浙A12345");
    EXPECT_EQ(models->values.strongInsurTime.text(), "2027-01-01");
    EXPECT_EQ(models->values.businessTime.text(), "2027-01-02");
    EXPECT_EQ(models->values.City.text(), "11");
    EXPECT_EQ(models->values.Price.text(), "15");
    EXPECT_EQ(models->values.InsuranceCompanyID.text(), "3");
    EXPECT_EQ(models->values.InsuranceIDArray, ids) << "the same list travels on";
    // The latest car-list search carries the identification code in capitals.
    EXPECT_EQ(app.requestsTo("safe/car/getCarList").back().field("VinCode"), "LFV2A21K6C4000001");

    // Back on the form, the entries are as they were.
    app.tapBack();
    app.settle();
    EXPECT_EQ(brand().text(), "宝来");
    EXPECT_EQ(dateShown(), "2016-05-20");
}

} // namespace
