// The insured-information form as a member fills it in: the plate typed
// on its own rules, the province key pad, the two start dates on the one
// date wheel, the checks of "下一步" and the plate check whose answer opens
// the car data form or the car-model list, and the car without a plate.

#include "order/ZQProvinceKeyPad.h"
#include "order/ZQWriteInformationVC.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TextField.h"
#include "quote/ZQCarMessageVC.h"
#include "quote/ZQCarModelVC.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The address of the plate check. Tests count the requests sent to it to show whether "下一步" got
// past the checks made on the form itself.
constexpr const char* kPlateCheck = "safe/car/check-car-plate";
// Canned answers with flag 1. The Step value decides what opens next: "2" opens the car data form
// (ZQCarMessageVC) and "3" opens the car-model list (ZQCarModelVC), as the tests below show.
constexpr const char* kStepTwo = R"({"flag":1,"msg":"","data":{"Step":"2"}})";
constexpr const char* kStepThree = R"({"flag":1,"msg":"","data":{"Step":"3"}})";

// Each test opens the form itself through open(). The weak pointer form, and with it screen(), is
// only usable after that call.
class WriteInformationTest : public testing::Test {
protected:
    // The session is logged in first because the plate check request carries its token, which is
    // compared with AppSession::kToken.
    void SetUp() override { app.startLoggedIn(); }

    // The form as the quote detail opens it; a quote without a city name has none.
    ZQWriteInformationVC& open(const std::string& cityName = "杭州")
    {
        // The quote values are set before app.open, so the screen already holds them when it
        // appears.
        auto screen = std::make_shared<ZQWriteInformationVC>();
        screen->paritiy = core::Value("快速报价");
        screen->City = core::Value("330100");
        // An empty cityName becomes an empty core::Value, not an empty string. The city label then
        // shows "", and "下一步" stops with "请输入投保城市".
        screen->cityName = cityName.empty() ? core::Value() : core::Value(cityName);
        screen->Price = core::Value("12.5");
        screen->InsuranceCompanyID = core::Value("100");
        // insuranceAry and InsuranceIDArray are later compared by equality with what the next
        // screen receives, which shows that both lists travel on unchanged.
        screen->insuranceAry = core::makeList({core::Value(core::makeDictionary(
            {{"Category", core::Value("1")}, {"InsuranceID", core::Value("1")}, {"NoEven", core::Value("1")}}))});
        screen->InsuranceIDArray = core::makeList({core::Value("6"), core::Value("7")});
        // Only a weak reference is kept because the session's screen stack owns the form.
        form = screen;
        app.open(screen);
        return *screen;
    }

    // Precondition: open() has run and the form is still on the stack. Otherwise lock() yields
    // null.
    [[nodiscard]] ZQWriteInformationVC& screen() const { return *form.lock(); }
    [[nodiscard]] ui::TextField& plate() { return app.findByName<ui::TextField>("licenseNumberTF"); }
    [[nodiscard]] ui::TextField& name() { return app.findByName<ui::TextField>("nameTF"); }
    [[nodiscard]] std::string strongRow() const { return screen().strongInsurLB()->text(); }
    [[nodiscard]] std::string businessRow() const { return screen().businessInsurLB()->text(); }
    // The wheel counts as up when its top edge lies within the view's height. When closed it sits
    // at or below the bottom edge.
    [[nodiscard]] bool wheelUp() const
    {
        return screen().datePicker()->frame().y() < screen().view()->frame().height();
    }

    // Opens the row's wheel, turns it to the date (none: leaves it) and takes it with "完成".
    void pickDate(const std::string& row, const std::string& date)
    {
        // Tapping the row raises the shared wheel for that row. settle lets it finish moving
        // before it is turned.
        app.tap(row);
        app.settle();
        // An empty date leaves the wheel as it stands, so "完成" takes whatever the wheel shows,
        // which may be no date at all.
        if (!date.empty()) {
            EXPECT_TRUE(app.turnDatePicker(*screen().datePicker(), date));
        }
        app.tapToolbarItem("完成");
        app.settle();
    }

    // The default "a1b2c3" shows as "A1B2C3". With the province key left as it opens, this gives
    // the plate 浙A1B2C3 (see the step-three test).
    void fillForm(const std::string& plateText = "a1b2c3")
    {
        app.typeInto(plate(), plateText);
        app.typeInto(name(), "张三");
        app.pressReturn();
        // The two rows get different dates so a test can tell which value landed in which row.
        pickDate("交强险起期", "2027-01-01");
        pickDate("商业险起期", "2027-01-02");
    }

    void tapNext()
    {
        // waitForAnswers lets the plate check's reply arrive, and settle lets any screen it pushes
        // finish coming in.
        app.tapBarItem("下一步");
        app.waitForAnswers();
        app.settle();
    }

    apptest::AppSession app;
    std::weak_ptr<ZQWriteInformationVC> form;
};

TEST_F(WriteInformationTest, OpensWithTheQuotesCityAndBothDatePrompts)
{
    auto& form = open();
    EXPECT_EQ(form.title(), "填写投保信息");
    EXPECT_EQ(form.cityLB()->text(), "杭州");
    EXPECT_EQ(strongRow(), "请选择交强险起期");
    EXPECT_EQ(businessRow(), "请选择商业险起期");
    // Prompts are grey, rgb(199, 199, 199). A chosen date turns the row to rgb(235, 91, 38), as
    // the wheel test checks.
    EXPECT_EQ(form.strongInsurLB()->textColor(), ui::Color::rgb(199, 199, 199));
    EXPECT_FALSE(wheelUp());
    EXPECT_FALSE(form.provinceViewShows());
    EXPECT_EQ(plate().traits().returnKeyType, ui::ReturnKeyType::Done);
    // Opening the form writes no layout warning to the log.
    EXPECT_FALSE(app.logContains("layout"));
}

TEST_F(WriteInformationTest, ThePlateTakesSixLettersOrDigitsAndShowsThemInCapitals)
{
    open();
    // Worked example: "a1b2c3d" has seven characters. Only six are kept, and they are shown
    // upper-cased as "A1B2C3".
    app.typeInto(plate(), "a1b2c3d");
    EXPECT_EQ(plate().text(), "A1B2C3") << "the seventh character is dropped";
    EXPECT_EQ(screen().licenseNumberString(), "a1b2c3") << "kept as typed";

    // With the caret after the first character, a delete still removes the final "3", turning
    // "A1B2C3" into "A1B2C".
    app.placeCaret(1);
    app.deleteBackward();
    EXPECT_EQ(plate().text(), "A1B2C") << "a delete takes the last character, wherever the caret stands";

    // Five more deletes clear the five characters that remain.
    for (int i = 0; i < 5; ++i) {
        app.deleteBackward();
    }
    EXPECT_EQ(plate().text(), "");
    // Pasting "xy9" into the empty field adds only "X".
    app.paste("xy9");
    EXPECT_EQ(plate().text(), "X") << "a pasted text adds its first character only";
    // A Chinese character, a hyphen and a space are each refused, so the text stays "X".
    app.typeText("浙");
    app.typeText("-");
    app.typeText(" ");
    EXPECT_EQ(plate().text(), "X");
}

TEST_F(WriteInformationTest, TheProvinceButtonShowsAndHidesTheKeyPadAndAKeyTakesItsPlace)
{
    auto& form = open();
    auto& pad = *form.provinceView();
    // The pad has one subview for each entry of kProvinces.
    EXPECT_EQ(pad.subviews().size(), ZQProvinceKeyPad::kProvinces.size());
    app.typeInto(plate(), "a");
    // The same button opens the pad and, on a second tap, closes it. Opening it also ends text
    // editing.
    app.tap(*form.lisenceCtiyBtn());
    app.settle();
    EXPECT_TRUE(form.provinceViewShows());
    EXPECT_FALSE(app.keyboardShown()) << "editing ends";

    app.tap(*form.lisenceCtiyBtn());
    app.settle();
    EXPECT_FALSE(form.provinceViewShows());

    app.tap(*form.lisenceCtiyBtn());
    app.settle();
    // Choosing a key writes it as the button's title and closes the pad in the same step.
    app.tap("苏");
    app.settle();
    EXPECT_EQ(form.lisenceCtiyBtn()->currentTitle(), "苏");
    EXPECT_FALSE(form.provinceViewShows());

    app.tap(*form.lisenceCtiyBtn());
    app.settle();
    // A text field that begins editing closes the pad, and the keyboard takes its place.
    app.tap(name());
    EXPECT_FALSE(form.provinceViewShows()) << "a field that begins editing puts the pad away";
    EXPECT_TRUE(app.keyboardShown());
}

TEST_F(WriteInformationTest, OneWheelServesBothDatesAndDoneTakesTheDateLastChosen)
{
    open();
    // Taking an unturned wheel leaves the prompt in place, so no date is recorded.
    pickDate("交强险起期", "");
    EXPECT_EQ(strongRow(), "请选择交强险起期") << "a wheel that has not turned gives no date";

    pickDate("交强险起期", "2027-03-15");
    EXPECT_EQ(strongRow(), "2027-03-15");
    // A chosen date turns the row's text to the highlight colour, and the other row keeps its
    // prompt.
    EXPECT_EQ(screen().strongInsurLB()->textColor(), ui::Color::rgb(235, 91, 38));
    EXPECT_EQ(businessRow(), "请选择商业险起期");
    EXPECT_FALSE(wheelUp());

    // The second row reuses the same wheel, which still stands at 2027-03-15. Taking it unturned
    // therefore copies that date.
    pickDate("商业险起期", "");
    EXPECT_EQ(businessRow(), "2027-03-15") << "the wheel still shows that date";
}

TEST_F(WriteInformationTest, ATapOnTheDimmedAreaClosesTheWheelWithoutADate)
{
    auto& form = open();
    app.tap("交强险起期");
    app.settle();
    EXPECT_TRUE(wheelUp());
    // While the wheel is up, ctrlView has a non-clear background that dims the form. Closing the
    // wheel restores the clear background.
    EXPECT_NE(form.ctrlView()->backgroundColor(), ui::Color::clear());
    EXPECT_TRUE(app.turnDatePicker(*form.datePicker(), "2027-05-01"));
    // A tap on the dimmed area closes the wheel, and the turned date 2027-05-01 is dropped.
    EXPECT_TRUE(app.tapBackground());
    app.settle();
    EXPECT_FALSE(wheelUp());
    EXPECT_EQ(form.ctrlView()->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(strongRow(), "请选择交强险起期");
}

// Checks run in a fixed order: plate length, name, compulsory-insurance date, then
// commercial-insurance date. Each round fills one more entry and expects the next reminder.
TEST_F(WriteInformationTest, NextNamesTheFirstMissingEntryAndSendsNothing)
{
    open();
    struct Step {
        std::function<void()> fill;
        const char* reminder;
    };
    // "a1b2c" has only five characters, so the plate is rejected. Typing "3" next brings it to
    // six.
    const Step steps[] = {
        {[this] { app.typeInto(plate(), "a1b2c"); }, "车牌号码有误,请重填"},
        {[this] { app.typeInto(plate(), "3"); }, "请输入姓名"},
        {[this] { app.typeInto(name(), "张三"); }, "请输入交强险起期"},
        {[this] { pickDate("交强险起期", "2027-01-01"); }, "请输入商业险起期"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.reminder);
        step.fill();
        tapNext();
        EXPECT_EQ(app.toastTexts(), Strings{step.reminder});
        EXPECT_EQ(app.topScreen(), &screen());
        // The clock moves on 2000 ms before the next round, so each round's toast is checked on
        // its own.
        app.advance(2000);
    }
    // No round reaches the plate check, so nothing is sent.
    EXPECT_TRUE(app.requestsTo(kPlateCheck).empty());
}

// A missing city stops "下一步" even though an answer is ready. "新车未上牌" still opens the car data form
// without the city check and without any request.
TEST_F(WriteInformationTest, AQuoteWithoutACityStopsNextButNotTheCarWithoutAPlate)
{
    auto& form = open("");
    EXPECT_EQ(form.cityLB()->text(), "");
    app.answer(kPlateCheck, kStepTwo);
    fillForm();
    tapNext();
    EXPECT_EQ(app.toastTexts(), Strings{"请输入投保城市"});
    app.advance(2000);
    app.tap("新车未上牌");
    app.settle();
    EXPECT_NE(dynamic_cast<ZQCarMessageVC*>(app.topScreen()), nullptr) << app.describe();
    EXPECT_TRUE(app.requestsTo(kPlateCheck).empty());
}

TEST_F(WriteInformationTest, StepTwoOpensTheCarDataFormWithTheQuoteAndThePlate)
{
    auto& form = open();
    app.answer(kPlateCheck, kStepTwo);
    // Choosing 苏 on the pad makes the plate sent "苏A1B2C3": the key directly followed by the six
    // characters in capitals.
    app.tap(*form.lisenceCtiyBtn());
    app.settle();
    app.tap("苏");
    app.settle();
    fillForm();
    tapNext();

    const auto sent = app.requestsTo(kPlateCheck);
    // One tap on "下一步" sends exactly one check.
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(sent[0].field("CarPlate"), "苏A1B2C3") << "the key and the six characters, nothing between";
    auto* car = dynamic_cast<ZQCarMessageVC*>(app.topScreen());
    ASSERT_NE(car, nullptr) << app.describe();
    EXPECT_EQ(car->values.paritiy.text(), "快速报价");
    EXPECT_EQ(car->values.CarPlate.text(), "苏A1B2C3");
    EXPECT_EQ(car->values.name.text(), "张三");
    EXPECT_EQ(car->values.strongInsurTime.text(), "2027-01-01");
    EXPECT_EQ(car->values.businessTime.text(), "2027-01-02");
    EXPECT_EQ(car->values.City.text(), "330100");
    EXPECT_EQ(car->values.Price.text(), "12.5");
    EXPECT_EQ(car->values.InsuranceCompanyID.text(), "100");
    EXPECT_EQ(car->values.insuranceAry, form.insuranceAry);
    EXPECT_EQ(car->values.InsuranceIDArray, form.InsuranceIDArray);
    EXPECT_TRUE(app.isShowing("张三"));

    // Going back shows the form under the car screens with every entry as it was.
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.topScreen(), &form) << "the form waits under the car screens";
    EXPECT_EQ(plate().text(), "A1B2C3");
    EXPECT_EQ(name().text(), "张三");
    EXPECT_EQ(strongRow(), "2027-01-01");
}

// With Step "3" the model list receives no paritiy, while the plate keeps the default key 浙.
TEST_F(WriteInformationTest, StepThreeOpensTheCarModelListWithoutTheFlowMode)
{
    auto& form = open();
    app.answer(kPlateCheck, kStepThree);
    fillForm();
    tapNext();
    auto* models = dynamic_cast<ZQCarModelVC*>(app.topScreen());
    ASSERT_NE(models, nullptr) << app.describe();
    EXPECT_TRUE(core::isEmptyValue(models->values.paritiy));
    EXPECT_EQ(models->values.CarPlate.text(), "浙A1B2C3");
    EXPECT_EQ(models->values.name.text(), "张三");
    EXPECT_EQ(models->values.strongInsurTime.text(), "2027-01-01");
    EXPECT_EQ(models->values.businessTime.text(), "2027-01-02");
    EXPECT_EQ(models->values.City.text(), "330100");
    EXPECT_EQ(models->values.insuranceAry, form.insuranceAry);
    // The list searches the models of that plate.
    const auto search = app.requestsTo("safe/car/getCarList");
    ASSERT_EQ(search.size(), 1U);
    EXPECT_EQ(search[0].field("CarPlate"), "浙A1B2C3");
}

// Three answers keep the member on the form: Step "1" and a missing Step stay silent, and flag 0
// shows its msg as a toast.
TEST_F(WriteInformationTest, AnAnswerThatIsNoStepOrNotValidLeavesTheMemberOnTheForm)
{
    const struct {
        const char* answer;
        Strings toasts;
    } cases[] = {
        {R"({"flag":1,"msg":"","data":{"Step":"1"}})", {}},
        {R"({"flag":1,"msg":"","data":{}})", {}},
        {R"({"flag":0,"msg":"车牌号已被占用","data":null})", {"车牌号已被占用"}},
    };
    auto& form = open();
    // The form is filled once. Each case only swaps the canned answer before "下一步" is tapped
    // again.
    fillForm();
    for (const auto& one : cases) {
        SCOPED_TRACE(one.answer);
        app.answer(kPlateCheck, one.answer);
        tapNext();
        EXPECT_EQ(app.topScreen(), &form);
        EXPECT_EQ(app.toastTexts(), one.toasts);
        app.advance(2000);
    }
    // None of these answers blocks a later check, so all three are sent.
    EXPECT_EQ(app.requestsTo(kPlateCheck).size(), 3U) << "each may be sent again";
}

TEST_F(WriteInformationTest, AFailedCheckSaysSoAndMayBeSentAgain)
{
    auto& form = open();
    fillForm();
    // The answers come in turn: a 500 first, then a valid Step "2".
    app.answerRawInTurn(kPlateCheck, {fixture::Response{500, "text/plain", "down", 0},
                                      fixture::Response{200, "application/json", kStepTwo, 0}});
    tapNext();
    // The failed request shows "请求失败..." and leaves the form in place. The next tap sends the
    // check again and succeeds.
    EXPECT_EQ(app.toastTexts(), Strings{"请求失败..."});
    EXPECT_EQ(app.topScreen(), &form);
    app.advance(2000);
    tapNext();
    EXPECT_NE(dynamic_cast<ZQCarMessageVC*>(app.topScreen()), nullptr) << app.describe();
}

TEST_F(WriteInformationTest, ASecondTapOnNextWhileTheCheckIsOnItsWayDoesNothing)
{
    auto& form = open();
    fillForm();
    // The answer is delayed 300 ms, so the extra taps and the direct rightNavAction call all land
    // while the check is still pending.
    app.answerRaw(kPlateCheck, fixture::Response{200, "application/json", kStepTwo, 300});
    app.tapBarItem("下一步");
    app.tapBarItem("下一步");
    form.rightNavAction();
    app.waitForAnswers();
    app.tapBarItem("下一步"); // while the car data form comes in
    app.settle();
    app.waitForAnswers();
    // Only one check is sent, and the stack grows by a single car data form.
    EXPECT_EQ(app.requestsTo(kPlateCheck).size(), 1U);
    ASSERT_EQ(app.stack().size(), 3U) << app.describe();
    EXPECT_NE(dynamic_cast<ZQCarMessageVC*>(app.topScreen()), nullptr);
}

// For a car without a plate, the dates are checked first and then the name. Neither the plate nor
// the city is looked at.
TEST_F(WriteInformationTest, TheCarWithoutAPlateNeedsTheDatesAndTheNameOnly)
{
    auto& form = open();
    const struct {
        std::function<void()> fill;
        const char* reminder;
    } steps[] = {
        {[] {}, "请输入交强险起期"},
        {[this] { pickDate("交强险起期", "2027-01-01"); }, "请输入商业险起期"},
        {[this] { pickDate("商业险起期", "2027-01-02"); }, "请输入姓名"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.reminder);
        step.fill();
        app.tap("新车未上牌");
        EXPECT_EQ(app.toastTexts(), Strings{step.reminder});
        app.advance(2000);
        app.settle();
    }
    app.typeInto(name(), "李四");
    app.pressReturn();
    // Two quick taps still push only one car data form.
    app.tap("新车未上牌");
    app.tap("新车未上牌");
    app.settle();
    ASSERT_EQ(app.stack().size(), 3U) << "one car data form";
    auto* car = dynamic_cast<ZQCarMessageVC*>(app.topScreen());
    ASSERT_NE(car, nullptr) << app.describe();
    // The form opened this way gets tiaozhuantype false, with an empty CarPlate and an empty
    // paritiy.
    EXPECT_FALSE(car->values.tiaozhuantype);
    EXPECT_TRUE(core::isEmptyValue(car->values.CarPlate));
    EXPECT_TRUE(core::isEmptyValue(car->values.paritiy));
    EXPECT_EQ(car->values.name.text(), "李四");
    EXPECT_EQ(car->values.strongInsurTime.text(), "2027-01-01");
    EXPECT_EQ(car->values.businessTime.text(), "2027-01-02");
    EXPECT_EQ(car->values.InsuranceCompanyID.text(), "100");
    EXPECT_EQ(car->values.InsuranceIDArray, form.InsuranceIDArray);
    EXPECT_TRUE(app.requestsTo(kPlateCheck).empty());
}

} // namespace
