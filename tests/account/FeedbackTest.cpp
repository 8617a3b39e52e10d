// Feedback as a member writes it: the prompt that the first edit removes,
// the limit of 200 UTF-16 units when typing and pasting, the checks of
// "提交", the sent remark and the return to the tab, a refused remark, and
// the customer-service call.

#include "account/ZQFeedbackVC.h"
#include "platform/core/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextView.h"
#include "tests/account/MineSteps.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the feedback screen from the settings list and checks what its remark view keeps and what
// 提交 sends. SetUp logs in, opens settings and taps row 1 of section 1, so every test starts on the
// feedback screen with the settings screen below it. remark() finds the text view by name. A
// parameterised table checks how pasted text is cut at 200 UTF-16 units, and the other tests cover
// typing, sending, a refusal and the call button.
constexpr const char* kFeedback = "safe/safe-my/feedback";

// Repeats text the given number of times; the limit cases build their inputs and expected results
// from it.
std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

class FeedbackTest : public testing::Test {
protected:
    void SetUp() override
    {
        app.startLoggedIn();
        accounttest::openSettings(app);
        app.tapRow({1, 1});
        app.settle();
    }

    ui::TextView& remark() { return dynamic_cast<ui::TextView&>(app.findByName("titleTextView")); }

    apptest::AppSession app;
};

TEST_F(FeedbackTest, ARemarkNotYetWrittenIsRefusedOnThePhone)
{
    EXPECT_EQ(app.topScreen()->title(), "意见反馈");
    // The prompt shows, but it is no remark.
    EXPECT_FALSE(remark().text().empty());
    app.tapBarItem("提交");
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"请输入反馈内容!"});
    app.advance(2500);

    // Begun and left empty: refused too.
    app.tap(remark());
    EXPECT_EQ(remark().text(), "");
    app.tapBarItem("提交");
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"请输入反馈内容!"});
    EXPECT_TRUE(app.requestsTo(kFeedback).empty());
    app.advance(2500);
}

// name labels the case in test output; pasted goes into the view, and kept is what the view must
// hold after the cut.
struct LimitCase {
    const char* name;
    std::string pasted;
    std::string kept;
};

class FeedbackLimit : public FeedbackTest, public testing::WithParamInterface<LimitCase> {};

// The limit counts 200 UTF-16 units, as the phone's texts do: a character
// beyond the plane of common characters (an emoji) takes two.
TEST_P(FeedbackLimit, APastedRemarkKeepsItsFirst200UnitsWithoutSplittingACharacter)
{
    app.tap(remark());
    app.paste(GetParam().pasted);
    EXPECT_EQ(remark().text(), GetParam().kept);
}

// Worked counts: EmojiInside keeps 150 + 2 + 48 = 200 units. Emoji201 keeps 100 emoji, 200 units.
// In EmojiAcrossTheCut, 199 + 2 would make 201, so the emoji is dropped whole rather than split.
INSTANTIATE_TEST_SUITE_P(Table, FeedbackLimit,
                         testing::Values(LimitCase{"Plain250", repeated("好", 250), repeated("好", 200)},
                                         LimitCase{"Exactly200", repeated("好", 199) + "a", repeated("好", 199) + "a"},
                                         LimitCase{"EmojiInside", repeated("好", 150) + "😀" + repeated("车", 99),
                                                   repeated("好", 150) + "😀" + repeated("车", 48)},
                                         LimitCase{"Emoji201", repeated("😀", 201), repeated("😀", 100)},
                                         LimitCase{"EmojiAcrossTheCut", repeated("好", 199) + "😀",
                                                   repeated("好", 199)}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(FeedbackTest, TypingPastTheLimitIsRefused)
{
    app.tap(remark());
    // The emoji would cross the cut, so both it and the character after it are dropped, leaving
    // 199 units.
    app.paste(repeated("好", 199) + "😀" + "车");
    EXPECT_EQ(remark().text(), repeated("好", 199));

    app.typeText("多");
    EXPECT_EQ(remark().text(), repeated("好", 199) + "多");
    // At 200 units, a further typed character is refused.
    app.typeText("多");
    EXPECT_EQ(remark().text(), repeated("好", 199) + "多") << "the 201st unit";
    // Deleting one character leaves 199 units, one short of an emoji's two, so the emoji is
    // refused.
    app.deleteBackward();
    app.typeText("😀");
    EXPECT_EQ(remark().text(), repeated("好", 199)) << "an emoji needs two units";
}

TEST_F(FeedbackTest, ASentRemarkGoesBackToTheTabPastTheSettings)
{
    app.tap(remark());
    app.typeText("报价页面希望增加更多保险公司");
    // The service answers late enough to see the remark under way.
    app.answerRaw(kFeedback, fixture::Response{200, "application/json; charset=utf-8",
                                               R"({"flag":1,"msg":"提交成功","data":null})", 500});
    app.tapBarItem("提交");
    EXPECT_EQ(app.spinnerTexts(), std::vector<std::string>{"加载中..."});
    app.waitForAnswers();
    const auto sent = app.requestsTo(kFeedback);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].field("Content"), "报价页面希望增加更多保险公司");
    EXPECT_EQ(sent[0].field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"提交成功"});
    // After the success toast the feedback screen is still on top. Only after the clock runs on
    // and the UI settles does the stack hold ZQSetingVC alone.
    EXPECT_EQ(app.topScreen()->className(), "ZQFeedbackVC");

    app.advance(1000);
    app.settle();
    EXPECT_EQ(app.stack(), std::vector<std::string>{"ZQSetingVC"});
    app.advance(1500);
}

TEST_F(FeedbackTest, ARefusedRemarkStaysForAnotherTry)
{
    app.answer(kFeedback, R"({"flag":0,"msg":"提交过于频繁","data":null})");
    app.tap(remark());
    app.typeText("希望支持更多城市");
    app.tapBarItem("提交");
    app.waitForAnswers();
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"提交过于频繁"});
    EXPECT_EQ(remark().text(), "希望支持更多城市");
    app.advance(2500);

    // The second try succeeds, and the same remark is sent again without retyping.
    app.answer(kFeedback, R"({"flag":1,"msg":"","data":null})");
    app.tapBarItem("提交");
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kFeedback).size(), 2U);
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"提交成功"});
    app.advance(1000);
    app.settle();
    app.advance(1500);
}

TEST_F(FeedbackTest, TheCustomerServiceLineCallsTheServiceNumber)
{
    // callPhoneBtn opens a tel: URL built from the service phone in Settings.
    app.tap(app.findByName("callPhoneBtn"));
    const auto& opened = ui::Application::shared().openedURLs();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "tel:" + core::Settings::current().servicePhone);
}

} // namespace
