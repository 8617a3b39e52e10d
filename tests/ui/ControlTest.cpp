/*
 * Tests controls through the Driver. It covers button titles, colours and images by state, which
 * view a tap reaches, text entry checked by delegates, caret and selection edits, keyboard
 * notifications, switches, a segmented control built from a layout line, and targets whose owner
 * is gone. The fixture shows one plain screen. add() puts a view on it, and addButton also appends
 * the button's title to `tapped` on each TouchUpInside. Tests compare `tapped` with the taps they
 * made, in order.
 */
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace uitest {
namespace {

using ui::ControlState;

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = std::make_shared<ui::ViewController>();
        app.show(screen);
    }

    // Returns the same pointer, so a view can be made, added and kept in one statement.
    template <typename T>
    std::shared_ptr<T> add(std::shared_ptr<T> view)
    {
        screen->view()->addSubview(view);
        return view;
    }

    std::shared_ptr<ui::Button> addButton(const std::string& title, ui::Rect frame)
    {
        auto button = add(std::make_shared<ui::Button>(ui::Button::Type::Custom, frame));
        button->setTitle(title, ControlState::Normal);
        // The title is captured by value, so each button reports its own even after this call
        // returns.
        button->addTarget(
            core::Owner::none(), [this, title](ui::Control&) { tapped.push_back(title); }, ui::TouchUpInside);
        return button;
    }

    Driver app;
    std::shared_ptr<ui::ViewController> screen;
    std::vector<std::string> tapped;
};

TEST_F(ControlTest, AButtonShowsTheTitleOfItsStateElseTheNormalOne)
{
    struct Case {
        const char* name;
        std::optional<std::string> selectedTitle;
        std::optional<std::string> disabledTitle;
        bool selected;
        bool enabled;
        std::string shown;
    };
    // A state's own title wins when the button is in that state, otherwise Normal's shows.
    // Disabled beats selected: the fourth case is both, and shows "60秒后重发".
    const Case cases[] = {
        {"normal", "已选", "不可用", false, true, "获取验证码"},
        {"selected with its own title", "已选", std::nullopt, true, true, "已选"},
        {"selected without", std::nullopt, std::nullopt, true, true, "获取验证码"},
        {"disabled with its own title", "已选", "60秒后重发", true, false, "60秒后重发"},
        {"disabled without", "已选", std::nullopt, false, false, "获取验证码"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Button button;
        button.setTitle("获取验证码", ControlState::Normal);
        // A nullopt title leaves the state without a title of its own.
        button.setTitle(c.selectedTitle, ControlState::Selected);
        button.setTitle(c.disabledTitle, ControlState::Disabled);
        button.setSelected(c.selected);
        button.setEnabled(c.enabled);
        EXPECT_EQ(button.currentTitle(), c.shown);
    }
}

TEST_F(ControlTest, ColoursAndImagesFallBackToTheNormalStateToo)
{
    ui::Image::registerNamed("jiantou.png", {12, 20});
    ui::Button button;
    button.setTitleColor(ui::Color::white(), ControlState::Normal);
    button.setTitleColor(ui::Color::lightGray(), ControlState::Highlighted);
    button.setImage(ui::Image::named("jiantou.png"), ControlState::Normal);
    button.setHighlighted(true);
    // Highlighted has its own colour and wins. The image was given only for Normal and falls back
    // to it.
    EXPECT_EQ(button.currentTitleColor(), ui::Color::lightGray());
    EXPECT_EQ(button.currentImage()->name(), "jiantou.png");
    // With no title set, sizeToFit gives exactly the registered image size, 12x20.
    button.sizeToFit();
    EXPECT_EQ(button.frame().size, (ui::Size{12, 20}));
}

TEST_F(ControlTest, AButtonThatCannotBeReachedTakesNoTap)
{
    struct Case {
        const char* name;
        std::function<void(ui::Button& button, ui::View& screenView)> hinder;
    };
    const std::vector<Case> cases = {
        {"disabled", [](auto& b, auto&) { b.setEnabled(false); }},
        {"hidden", [](auto& b, auto&) { b.setHidden(true); }},
        {"covered by a view on top",
         [](auto&, auto& v) { v.addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, 375, 400})); }},
        {"in a parent that takes no touches", [](auto&, auto& v) { v.setUserInteractionEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = addButton("登录", {20, 200, 335, 44});
        c.hinder(*button, *screen->view());
        // The point {10, 10} inside the button is converted out of the button's coordinates, so
        // the tap aims at the button whatever its frame.
        EXPECT_FALSE(app.tapAt(button->convertPointTo({10, 10}, nullptr)));
        EXPECT_TRUE(tapped.empty());
        // Resets between cases. The last case disabled touches on the screen's view itself, not on
        // the button.
        screen->view()->removeAllSubviews();
        screen->view()->setUserInteractionEnabled(true);
    }
}

TEST_F(ControlTest, ATapReachesTheFrontMostOfOverlappingButtons)
{
    addButton("后面", {0, 100, 200, 100});
    addButton("前面", {50, 150, 200, 100});
    // (60, 160) lies in both frames. The button added later is in front and takes it. (10, 110)
    // lies only in the back one.
    EXPECT_TRUE(app.tapAt({60, 160}));
    EXPECT_TRUE(app.tapAt({10, 110}));
    EXPECT_EQ(tapped, (std::vector<std::string>{"前面", "后面"}));
}

// A mobile-number field: digits only, at most 11.
struct MobileNumberRule : ui::TextFieldDelegate {
    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override
    {
        asked.push_back(replacement);
        // The whole replacement is refused if any character is not a digit. A deletion's empty
        // replacement passes this check.
        if (replacement.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        // The limit counts UTF-16 units of the text as it would be after the change.
        return core::text::utf16Length(ui::replaceRange(field.text(), range, replacement)) <= 11;
    }
    bool textFieldShouldReturn(ui::TextField& field) override
    {
        field.resignFirstResponder();
        // Resigning here is what hides the keyboard when return is pressed, as the typing test
        // checks.
        return false;
    }
    std::vector<std::string> asked;
};

TEST_F(ControlTest, TypingAsksTheDelegateKeyByKeyThenSendsEditingChanged)
{
    auto field = add(std::make_shared<ui::TextField>(ui::Rect{20, 100, 335, 40}));
    field->setPlaceholder("请输入手机号");
    auto rule = std::make_shared<MobileNumberRule>();
    field->setDelegate(rule);
    int changes = 0;
    field->addTarget(
        core::Owner::none(), [&](ui::Control&) { ++changes; }, ui::EditingChanged);

    // Twelve keys give twelve questions. The "a" is refused, and the eleven accepted digits each
    // send EditingChanged, giving 11.
    app.typeInto(app.find("请输入手机号"), "1380013800a0");
    EXPECT_EQ(field->text(), "13800138000");
    EXPECT_EQ(changes, 11);
    EXPECT_EQ(rule->asked.size(), 12u);

    field->setText("");
    // The field is empty, so the whole 11-digit paste fits the limit in one question.
    app.paste("13912345678");
    EXPECT_EQ(field->text(), "13912345678");
    EXPECT_EQ(rule->asked.back(), "13912345678") << "a paste is asked about once, whole";
    EXPECT_EQ(changes, 12) << "setting the text from code sent nothing";

    app.pressReturn();
    EXPECT_FALSE(app.keyboardShown());
}

TEST_F(ControlTest, AKeyOutsideTheBasicPlaneIsOneKeyOfTwoUnits)
{
    struct Recorder : ui::TextFieldDelegate {
        bool textFieldShouldChangeCharacters(ui::TextField&, ui::TextRange range, const std::string&) override
        {
            ranges.push_back(range);
            return true;
        }
        std::vector<ui::TextRange> ranges;
    };
    auto field = add(std::make_shared<ui::TextField>(ui::Rect{20, 100, 335, 40}));
    auto recorder = std::make_shared<Recorder>();
    field->setDelegate(recorder);
    app.tap(*field);

    app.typeText("京😀A");
    app.deleteBackward();
    app.deleteBackward();
    // Ranges are {location, length} in UTF-16 units. "京" goes in at 0, "😀" at 1 taking two units,
    // and "A" at 3. The first delete removes {3, 1}, and the second removes the whole emoji as {1,
    // 2}.
    EXPECT_EQ(recorder->ranges, (std::vector<ui::TextRange>{{0, 0}, {1, 0}, {3, 0}, {3, 1}, {1, 2}}));
    EXPECT_EQ(field->text(), "京");
}

TEST_F(ControlTest, TypingPastingAndDeletingActAtTheCaret)
{
    auto field = add(std::make_shared<ui::TextField>(ui::Rect{20, 100, 335, 40}));
    field->setText("A1B2C3");
    app.tap(*field);
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{6, 0})) << "text set from code leaves the caret at its end";
    app.placeCaret(1);
    EXPECT_NE(app.describe().find("TextField \"A1B2C3\" [editing caret 1]"), std::string::npos) << app.describe();

    struct Step {
        std::function<void()> act;
        const char* text;
        ui::TextRange selected;
    };
    // Worked through: the caret at 1 types "x" into "Ax1B2C3". A delete at 0 changes nothing.
    // placeCaret(99) stops at the end, 7 units. Selecting {1, 3} covers "A1B", so typing "b"
    // replaces it and leaves the caret at 2.
    const Step steps[] = {
        {[&] { app.typeText("x"); }, "Ax1B2C3", {2, 0}},
        {[&] { app.deleteBackward(); }, "A1B2C3", {1, 0}},
        {[&] { app.deleteBackward(); }, "1B2C3", {0, 0}},
        {[&] { app.deleteBackward(); }, "1B2C3", {0, 0}},
        {[&] { app.paste("粤A"); }, "粤A1B2C3", {2, 0}},
        {[&] { app.placeCaret(99); }, "粤A1B2C3", {7, 0}},
        {[&] { field->setSelectedRange({1, 3}); }, "粤A1B2C3", {1, 3}},
        {[&] { app.typeText("b"); }, "粤b2C3", {2, 0}},
        // A caret inside a character of two units stands before it.
        {[&] { field->setText("京😀A"); app.placeCaret(2); }, "京😀A", {1, 0}},
        {[&] { app.typeText("x"); }, "京x😀A", {2, 0}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(field->text(), steps[i].text) << "step " << i;
        EXPECT_EQ(field->selectedRange(), steps[i].selected) << "step " << i;
    }

    auto notes = add(std::make_shared<ui::TextView>(ui::Rect{20, 200, 335, 100}));
    notes->setText("第一行第二行");
    app.tap(*notes);
    app.placeCaret(3);
    // In a TextView return inserts "\n" at the caret and keeps editing, while the field's return
    // ended editing.
    app.pressReturn();
    EXPECT_EQ(notes->text(), "第一行\n第二行") << "the return key breaks the line at the caret";
}

TEST_F(ControlTest, TheKeyboardShowsForTheFieldBeingEditedAndEndEditingHidesIt)
{
    auto& center = core::NotificationCenter::defaultCenter();
    std::vector<ui::Rect> frames;
    center.addObserver(ui::kKeyboardWillShowNotification, core::Owner::none(),
                       [&](const core::Notification& n) { frames.push_back(ui::keyboardEndFrame(n)); });
    auto field = add(std::make_shared<ui::TextField>(ui::Rect{20, 100, 335, 40}));
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    // The record starts empty here, so recordedNames holds only what this tap and endEditing send.
    center.clearRecord();

    app.tap(*field);
    EXPECT_TRUE(app.keyboardShown());
    // 451 plus 216 is 667, so the number pad sits flush with the bottom of a 375x667 screen.
    EXPECT_EQ(frames, std::vector<ui::Rect>{(ui::Rect{0, 451, 375, 216})});
    EXPECT_NE(app.describe().find("Keyboard number pad"), std::string::npos);

    screen->view()->endEditing(true);
    EXPECT_FALSE(app.keyboardShown());
    EXPECT_EQ(center.recordedNames(),
              (std::vector<std::string>{ui::kKeyboardWillShowNotification, ui::kKeyboardDidChangeFrameNotification,
                                        ui::kKeyboardDidShowNotification, ui::kKeyboardWillHideNotification,
                                        ui::kKeyboardDidChangeFrameNotification, ui::kKeyboardDidHideNotification}));
}

TEST_F(ControlTest, MovingToTheNextFieldShowsTheKeyboardAgainAndARefusingFieldKeepsItAway)
{
    struct Refusing : ui::TextFieldDelegate {
        bool textFieldShouldBeginEditing(ui::TextField&) override { return false; }
    };
    auto name = add(std::make_shared<ui::TextField>(ui::Rect{20, 100, 335, 40}));
    auto code = add(std::make_shared<ui::TextField>(ui::Rect{20, 160, 335, 40}));
    auto city = add(std::make_shared<ui::TextField>(ui::Rect{20, 220, 335, 40}));
    auto refusing = std::make_shared<Refusing>();
    city->setDelegate(refusing);
    auto& center = core::NotificationCenter::defaultCenter();

    app.tap(*name);
    app.tap(*code);
    // Six names are will show, did change frame and did show twice over, with no hide between the
    // fields.
    EXPECT_EQ(center.recordedNames().size(), 6u) << "shown twice, never hidden in between";
    EXPECT_TRUE(code->isEditing());

    // city refuses in textFieldShouldBeginEditing, so code keeps editing. After code resigns,
    // tapping city shows no keyboard at all.
    app.tap(*city);
    EXPECT_TRUE(code->isEditing()) << "the refusing field does not take over";
    code->resignFirstResponder();
    app.tap(*city);
    EXPECT_FALSE(app.keyboardShown());
}

TEST_F(ControlTest, TappingTheBackgroundControlEndsEditingAsTheBaseScreenDoes)
{
    auto background = add(std::make_shared<ui::Control>(screen->view()->bounds()));
    // Sent to the back, so the text view added later sits in front and takes taps on itself. Its
    // target, owned by the screen, ends all editing.
    screen->view()->sendSubviewToBack(background.get());
    background->addTarget(screen, [this](ui::Control&) { screen->view()->endEditing(true); }, ui::TouchUpInside);
    auto note = add(std::make_shared<ui::TextView>(ui::Rect{20, 100, 335, 120}));

    app.tap(*note);
    app.typeText("车辆在北京");
    app.pressReturn();
    EXPECT_EQ(note->text(), "车辆在北京\n");
    EXPECT_TRUE(app.tapBackground());
    EXPECT_FALSE(app.keyboardShown());
}

TEST_F(ControlTest, ASwitchFlipsOnATapAndTellsItsTargets)
{
    auto toggle = add(std::make_shared<ui::Switch>());
    toggle->setFrame({300, 200, 51, 31});
    bool heard = false;
    toggle->addTarget(
        core::Owner::none(), [&](ui::Control& c) { heard = static_cast<ui::Switch&>(c).isOn(); }, ui::ValueChanged);
    app.tap(*toggle);
    EXPECT_TRUE(heard);
}

// The points screen's switch between its income and expense lists.
class PointsSwitch : public ui::LayoutOwner {
public:
    PointsSwitch()
    {
        // The layout line's action=segmentChangeAction finds this named action on the owner.
        action("segmentChangeAction", [this](ui::Control& control) {
            changes.push_back(dynamic_cast<ui::SegmentedControl&>(control).selectedSegmentIndex());
        });
    }
    std::vector<int> changes;
};

TEST_F(ControlTest, TappingAnotherSegmentSelectsItAndSendsTheChange)
{
    PointsSwitch owner;
    // Layout::parse builds the control from one line, binding its action through owner. The test
    // expects nothing logged under "Points:".
    auto& control = dynamic_cast<ui::SegmentedControl&>(*add(ui::Layout::parse(
        "SegmentedControl frame=20,80,335,29 segments=\"收入|支出\" selectedSegment=0 action=segmentChangeAction "
        "events=valueChanged\n",
        owner, "Points")));
    EXPECT_FALSE(app.logContains("Points:"));
    EXPECT_NE(app.describe().find("SegmentedControl [收入*] [支出]\n"), std::string::npos) << app.describe();

    EXPECT_TRUE(app.tapSegment("支出"));
    EXPECT_TRUE(app.tapSegment("支出"));
    EXPECT_TRUE(app.tapSegment("收入"));
    // The second tap on "支出" hits the selected segment and adds nothing, so the changes are only
    // {1, 0}.
    EXPECT_EQ(owner.changes, (std::vector<int>{1, 0})) << "a tap on the selected segment sends nothing";

    control.setSelectedSegmentIndex(1);
    EXPECT_EQ(owner.changes.size(), 2u) << "selecting from code sends nothing";
    EXPECT_NE(app.describe().find("SegmentedControl [收入] [支出*]\n"), std::string::npos);
    // With two segments, index 2 is out of range and leaves no segment selected.
    control.setSelectedSegmentIndex(2);
    EXPECT_EQ(control.selectedSegmentIndex(), ui::SegmentedControl::kNoSegment);

    control.setEnabled(false);
    EXPECT_FALSE(app.tapSegment("收入"));
    EXPECT_EQ(owner.changes.size(), 2u);
    // An unknown segment title throws, whereas a disabled control just reports false.
    EXPECT_THROW(app.tapSegment("全部"), std::runtime_error);
}

TEST_F(ControlTest, AnActionWhoseOwnerIsGoneIsSkipped)
{
    auto button = addButton("分享", {0, 100, 100, 44});
    int calls = 0;
    auto owner = std::make_shared<int>(0);
    // The shared_ptr is the owner's only holder. Once it is reset this target is skipped, while
    // addButton's own target still fires.
    button->addTarget(owner, [&](ui::Control&) { ++calls; }, ui::TouchUpInside);
    owner.reset();
    app.tap("分享");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tapped, std::vector<std::string>{"分享"});
}

} // namespace
} // namespace uitest
