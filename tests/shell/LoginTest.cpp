// The login road as a person walks it: the phone field, the code button and
// its count-down, the login and its answers, the agreement and going back.

#include "api/ZQUserInfoAD.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/net/Reachability.h"
#include "shell/ZQLoginVC.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQUserProtocolVC.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

namespace {

// The colour the code button carries while the phone field holds eleven characters, and the login
// button while the agreement is ticked; every other state checked here shows the grey below, even
// a code button that the end of a count-down has enabled again.
const ui::Color kOrange = ui::Color::rgb(235, 91, 38);
const ui::Color kGrey = ui::Color::rgb(199, 199, 199);
// app.answer and app.requestsTo match requests by these paths, so a canned answer must be queued
// for a path before the tap that sends to it.
constexpr const char* kCodePath = "safe/login/get-verify-code";
constexpr const char* kLoginPath = "safe/login/do-login";
// A flag-1 answer that the screen treats as a sent code; its verifyCode is empty, so the tests
// type "123456" into the code field themselves.
constexpr const char* kCodeSent = R"({"flag":1,"msg":"","data":{"verifyCode":""}})";
// Eleven characters, the length at which the phone field enables the code button and turns it
// orange.
constexpr const char* kPhone = "13800138000";

class LoginTest : public testing::Test {
protected:
    // Three tabs with the third selected, so the back tests can tell a move to index 0 from a
    // selection left at 2.
    void SetUp() override
    {
        tabs_ = std::make_shared<ui::TabBarController>();
        tabs_->setViewControllers({std::make_shared<ui::ViewController>(), std::make_shared<ui::ViewController>(),
                                   std::make_shared<ui::ViewController>()});
        tabs_->setSelectedIndex(2);
        app.show(tabs_);
        open();
    }

    // The login presented over the selected tab, as every opener does.
    void open(const std::string& mark = {})
    {
        // The navigation controller and the presenting tab own the screen, while `login` holds it
        // weakly, so login.expired() shows that closing it released it.
        auto screen = std::make_shared<ZQLoginVC>();
        screen->setMark(mark);
        login = screen;
        tabs_->selectedViewController()->presentViewController(std::make_shared<ZQNavigationController>(screen), true);
        // Lets the present animation finish before fields are looked up by name.
        app.advance(400);
    }

    // Each call looks the view up again by name, so after a reopen these refer to the new screen's
    // fields.
    ui::TextField& phone() { return app.findByName<ui::TextField>("phoneNumTF"); }
    ui::TextField& code() { return app.findByName<ui::TextField>("checkNumTF"); }
    ui::Button& codeButton() { return app.findByName<ui::Button>("checkNumBtn"); }
    ui::Button& loginButton() { return app.findByName<ui::Button>("loginBtn"); }

    // Asks for a code with an answer that sends one, and lets the toast go.
    void askForCode()
    {
        // The answer is queued before the tap because the tap sends the request; waitForAnswers
        // delivers it, so the count-down has started when this returns.
        app.answer(kCodePath, kCodeSent);
        app.tap(codeButton());
        app.waitForAnswers();
    }

    void logIn(const std::string& answer)
    {
        app.answer(kLoginPath, answer);
        // Clearing first stops repeated logIn calls from adding to earlier digits; the phone field
        // is left as it is.
        code().setText("");
        app.typeInto(code(), "123456");
        app.tap(loginButton());
        app.waitForAnswers();
    }

    static const ZQUserInfoAD& session() { return ZQUserInfoAD::defaultUserInfoAD(); }

    apptest::AppDriver app;
    std::shared_ptr<ui::TabBarController> tabs_;
    std::weak_ptr<ZQLoginVC> login;
};

TEST_F(LoginTest, OpensWithTheAgreementTickedAndTheCodeButtonGrey)
{
    EXPECT_EQ(app.topScreen()->title(), "一键登陆");
    // Fails if loading the screen's layout wrote any log line containing "layout".
    EXPECT_FALSE(core::Log::contains("layout")) << "the layout \"ZQLoginVC\" loaded with problems";
    // The agreement starts ticked, which is why the login button is enabled while the empty phone
    // field keeps the code button grey.
    EXPECT_TRUE(app.findByName<ui::Button>("selectedBtn").isSelected());
    EXPECT_FALSE(codeButton().isEnabled());
    EXPECT_EQ(codeButton().backgroundColor(), kGrey);
    EXPECT_EQ(codeButton().currentTitle(), "获取验证码");
    EXPECT_TRUE(loginButton().isEnabled());
}

TEST_F(LoginTest, PhoneFieldKeepsElevenCharactersAndColoursTheCodeButton)
{
    struct Case {
        const char* entered;
        bool pasted;
        const char* kept;
        bool enabled;
    };
    const Case cases[] = {
        {"13800138000", false, "13800138000", true},
        {"1380013800", false, "1380013800", false},
        {"1380013800012", true, "13800138000", true},
        {"138001380001", false, "13800138000", true},
        // The cut never splits a character: the emoji's two units do not fit.
        {"1380013800😀", true, "1380013800", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        // Each case starts from an empty field, so the cases do not build on one another.
        phone().setText("");
        // Typing and pasting are both checked because the eleven-character cut must hold on each
        // path.
        c.pasted ? app.pasteInto(phone(), c.entered) : app.typeInto(phone(), c.entered);
        EXPECT_EQ(phone().text(), c.kept);
        EXPECT_EQ(codeButton().isEnabled(), c.enabled);
        EXPECT_EQ(codeButton().backgroundColor(), c.enabled ? kOrange : kGrey);
    }
}

TEST_F(LoginTest, BothFieldsTypeOnTheNumbersAndPunctuationKeyboard)
{
    for (auto* field : {&phone(), &code()}) {
        SCOPED_TRACE(field->placeholder());
        app.tap(*field);
        EXPECT_EQ(field->traits().keyboardType, ui::KeyboardType::NumbersAndPunctuation);
        // describe() dumps the screen as text, with one line naming the keyboard on show, and that
        // dump is printed when the check fails.
        EXPECT_NE(app.describe().find("Keyboard numbers and punctuation\n"), std::string::npos) << app.describe();
    }
}

TEST_F(LoginTest, CodeRequestToastsAndCountsDownForSixtySeconds)
{
    app.typeInto(phone(), kPhone);
    askForCode();

    const auto sent = app.requestsTo(kCodePath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("Mobile"), kPhone);
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"验证码已发送，请注意查收"});
    EXPECT_FALSE(codeButton().isEnabled());

    // Each second since the request removes one from 60 in the title: 59 after one second, 1 after
    // 59 seconds, and at 60 seconds the button returns with its first title.
    app.advance(1000);
    EXPECT_EQ(codeButton().currentTitle(), "重发(59)");
    EXPECT_FALSE(codeButton().isEnabled());
    app.advance(58'000);
    EXPECT_EQ(codeButton().currentTitle(), "重发(1)");
    EXPECT_FALSE(codeButton().isEnabled());
    app.advance(1000);
    EXPECT_TRUE(codeButton().isEnabled());
    EXPECT_EQ(codeButton().currentTitle(), "获取验证码");
    // countDownTime is back at 60 once the run ends, ready for the next request.
    EXPECT_EQ(login.lock()->countDownTime(), 60);
    EXPECT_TRUE(app.toastTexts().empty());
}

TEST_F(LoginTest, ShorteningThePhoneDuringTheCountDownGreysTheButtonAndTheEndEnablesItGrey)
{
    app.typeInto(phone(), kPhone);
    askForCode();
    // The count-down has run for 2.5 seconds when the field is shortened.
    app.advance(2500);

    app.deleteBackward(phone(), 1);
    EXPECT_FALSE(codeButton().isEnabled());
    EXPECT_EQ(codeButton().backgroundColor(), kGrey);
    app.advance(1000);
    // At 3.5 seconds the title shows 57, that is 60 minus the three whole seconds elapsed, so
    // shortening the field did not stop the timer.
    EXPECT_EQ(codeButton().currentTitle(), "重发(57)");
    EXPECT_FALSE(codeButton().isEnabled());

    app.advance(57'000);
    // At 60.5 seconds the end of the count enables the button, but its colour still follows the
    // ten-character field and stays grey.
    EXPECT_TRUE(codeButton().isEnabled());
    EXPECT_EQ(codeButton().backgroundColor(), kGrey);
    EXPECT_EQ(codeButton().currentTitle(), "获取验证码");
}

TEST_F(LoginTest, ASecondCodeDuringTheCountDownStartsItAgainWithOneTimer)
{
    app.typeInto(phone(), kPhone);
    askForCode();
    app.advance(10'000);
    // Eleven characters typed again give the button back mid-count.
    app.deleteBackward(phone(), 1);
    app.typeInto(phone(), "0");
    ASSERT_TRUE(codeButton().isEnabled());
    // The second request starts the count again from 60, so one second later the title shows 59
    // and not 49.
    askForCode();

    app.advance(1000);
    EXPECT_EQ(codeButton().currentTitle(), "重发(59)");
    app.advance(59'000);
    EXPECT_TRUE(codeButton().isEnabled());
    EXPECT_EQ(codeButton().currentTitle(), "获取验证码");
    // Five seconds past the end the title is unchanged, so no timer left over from the first
    // request still writes to the button.
    app.advance(5000);
    EXPECT_EQ(codeButton().currentTitle(), "获取验证码");
}

TEST_F(LoginTest, RefusedCodeToastsTheServerMessageAndGivesTheButtonBack)
{
    // A flag-0 answer is a refusal: its msg becomes the toast and no count-down starts.
    app.answer(kCodePath, R"({"flag":0,"msg":"手机号码格式不正确","data":{}})");
    app.typeInto(phone(), kPhone);
    app.tap(codeButton());
    app.waitForAnswers();

    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"手机号码格式不正确"});
    // The button is enabled at once, and a second later its title is still the idle one.
    EXPECT_TRUE(codeButton().isEnabled());
    app.advance(1000);
    EXPECT_EQ(codeButton().currentTitle(), "获取验证码");
    app.advance(1500); // the toast goes
}

TEST_F(LoginTest, TransportFailuresToastByReachability)
{
    struct Case {
        const char* path;
        bool reachable;
        const char* toast;
    };
    const Case cases[] = {
        {kCodePath, true, "请求失败..."},
        {kCodePath, false, "请检查网络..."},
        {kLoginPath, true, "请求失败..."},
        {kLoginPath, false, "请检查网络..."},
    };
    app.typeInto(phone(), kPhone);
    app.typeInto(code(), "123456");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.reachable ? " reachable" : " unreachable"));
        // For a 500 answer, reachability alone decides the toast: one text when the network is
        // reachable and another when it is not, on both paths.
        net::Reachability::shared().setStatusForTesting(c.reachable ? net::ReachabilityStatus::ViaWWAN
                                                                    : net::ReachabilityStatus::NotReachable);
        // The last field is the delay before the answer arrives; zero answers at once.
        app.answerRaw(c.path, {500, "text/plain", "down", 0});
        app.tap(std::string(c.path) == kCodePath ? codeButton() : loginButton());
        app.waitForAnswers();
        EXPECT_EQ(app.toastTexts(), std::vector<std::string>{c.toast});
        EXPECT_TRUE(codeButton().isEnabled());
        // 2.5 seconds lets the toast go, so the next case's toastTexts holds only its own text.
        app.advance(2500);
    }
    EXPECT_FALSE(ZQUserInfoAD::isLogin());
}

TEST_F(LoginTest, EmptyPhoneAfterTheCountDownToastsAndSendsNothing)
{
    app.typeInto(phone(), kPhone);
    askForCode();
    app.advance(3000);
    // Eleven deletions empty the field three seconds into the count.
    app.deleteBackward(phone(), 11);
    // The end of the count-down gives the button back whatever the field holds.
    app.advance(57'000);
    ASSERT_TRUE(codeButton().isEnabled());

    // With an empty phone the tap toasts on the device and sends nothing, so the only request
    // recorded is the one askForCode sent.
    app.tap(codeButton());
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"手机号码为空"});
    EXPECT_EQ(app.requestsTo(kCodePath).size(), 1u);
    app.advance(2500); // the toast goes
}

TEST_F(LoginTest, LoginStoresTheSessionClosesAndTellsTheApp)
{
    app.typeInto(phone(), kPhone);
    askForCode();
    app.advance(3000);
    // The login goes out while the count-down is still running, three seconds in.
    logIn(R"({"flag":1,"msg":"","data":{"Token":"tok-7f3a","MemberID":"88","agentIdentify":"true"}})");

    const auto sent = app.requestsTo(kLoginPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("Mobile"), kPhone);
    EXPECT_EQ(sent[0].field("VerifyCode"), "123456");
    EXPECT_EQ(session().userZQToken().text(), "tok-7f3a");
    EXPECT_EQ(session().MemberID().text(), "88");
    EXPECT_TRUE(session().isAgent());
    // Both notifications are posted in this order as soon as the token answer is stored, before
    // the screen closes.
    EXPECT_EQ(app.posted(), (std::vector<std::string>{"LocalUserInfoCheck", "LocalUserInfoRefreshed"}));

    // After 400 ms the dismissal is done: the selected tab is on top again and the login screen
    // has been released.
    app.advance(400);
    EXPECT_EQ(app.topScreen(), tabs_->selectedViewController());
    EXPECT_TRUE(login.expired());
    // The reload notice follows later, a full second after the answer.
    app.advance(600);
    EXPECT_EQ(app.posted().back(), "activityVcReload");
}

TEST_F(LoginTest, OnlyTheTextTrueMakesAnAgent)
{
    app.typeInto(phone(), kPhone);
    // agentIdentify "1" still logs in, but only the text "true" sets isAgent.
    logIn(R"({"flag":1,"msg":"","data":{"Token":"t","MemberID":"1","agentIdentify":"1"}})");
    EXPECT_TRUE(ZQUserInfoAD::isLogin());
    EXPECT_FALSE(session().isAgent());
    // Waits out both the closing and the reload it announces, so nothing spills into the next
    // test.
    app.advance(1000); // the screen goes, and the reload it announces
}

TEST_F(LoginTest, RefusedLoginsKeepTheScreenAndStoreNothing)
{
    struct Case {
        const char* answer;
        const char* toast;
    };
    const Case cases[] = {
        {R"({"flag":0,"msg":"验证码错误","data":{}})", "验证码错误"},
        // A "valid" answer without a token is no login.
        {R"({"flag":1,"msg":"","data":{"MemberID":"9"}})", "请求失败..."},
        {R"({"flag":1,"msg":"登录异常","data":{"Token":""}})", "登录异常"},
    };
    app.typeInto(phone(), kPhone);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // logIn empties the code field on each pass while the phone field keeps its number, which
        // the checks below confirm after every refusal.
        logIn(c.answer);
        EXPECT_EQ(app.toastTexts(), std::vector<std::string>{c.toast});
        EXPECT_FALSE(ZQUserInfoAD::isLogin());
        EXPECT_TRUE(app.posted().empty());
        EXPECT_EQ(app.topScreen()->className(), "ZQLoginVC");
        EXPECT_EQ(phone().text(), kPhone);
        // Lets the toast go before the next case reads toastTexts.
        app.advance(2500);
    }
}

TEST_F(LoginTest, TapsOnLoginWhileARequestIsOutAreIgnored)
{
    // The answer is held back for 300 ms, so the second and third taps land while the first
    // request is still out.
    app.answerRaw(kLoginPath, {200, "application/json", R"({"flag":0,"msg":"验证码错误","data":{}})", 300});
    app.typeInto(phone(), kPhone);
    app.tap(loginButton());
    app.tap(loginButton());
    app.tap(loginButton());
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kLoginPath).size(), 1u);

    // Once the refused answer and its toast have gone, a tap sends again.
    app.advance(2500);
    app.tap(loginButton());
    app.waitForAnswers();
    EXPECT_EQ(app.requestsTo(kLoginPath).size(), 2u);
    app.advance(2500); // the toast goes
}

TEST_F(LoginTest, UntickingTheAgreementDisablesLogin)
{
    auto& tick = app.findByName<ui::Button>("selectedBtn");
    // Unticking disables the login button and greys it; ticking again restores both.
    app.tap(tick);
    EXPECT_FALSE(tick.isSelected());
    EXPECT_FALSE(loginButton().isEnabled());
    EXPECT_EQ(loginButton().backgroundColor(), kGrey);
    app.tap(tick);
    EXPECT_TRUE(loginButton().isEnabled());
    EXPECT_EQ(loginButton().backgroundColor(), kOrange);
}

TEST_F(LoginTest, OpeningTheAgreementStopsTheCountDownAndGivesTheButtonBack)
{
    // Typed in two parts that end at eleven characters, so the code button is enabled.
    app.typeInto(phone(), "1380013800");
    app.typeInto(phone(), "0");
    askForCode();
    app.advance(5000);
    // Ten characters are left when the agreement opens, five seconds into the count.
    app.deleteBackward(phone(), 1);

    app.tap(app.findByName("agreementBtn"));
    app.advance(400);
    EXPECT_EQ(app.topScreen()->className(), "ZQUserProtocolVC");
    EXPECT_EQ(app.topScreen()->title(), "驾伴用户协议");

    auto screen = login.lock();
    // Opening the agreement drops the timer and resets the count and the title, so the screen is
    // idle while hidden.
    EXPECT_EQ(screen->timer(), nullptr);
    EXPECT_EQ(screen->countDownTime(), 60);
    EXPECT_EQ(screen->checkNumBtn()->currentTitle(), "获取验证码");
    // Ten characters: the phone-field rule keeps it grey and disabled.
    EXPECT_FALSE(screen->checkNumBtn()->isEnabled());
    EXPECT_EQ(screen->checkNumBtn()->backgroundColor(), kGrey);

    app.tapBarLeft();
    app.advance(400);
    EXPECT_EQ(app.topScreen()->className(), "ZQLoginVC");
    // Three seconds after coming back the title is still the idle one: the count-down does not
    // resume.
    app.advance(3000);
    EXPECT_EQ(codeButton().currentTitle(), "获取验证码");
}

TEST_F(LoginTest, BackFromTheMineTabSelectsTheFirstTabAndTellsTheApp)
{
    struct Case {
        const char* mark;
        int selectedAfter;
        std::vector<std::string> posted;
    };
    // Only the "mine" mark moves selection to tab 0 and posts the check; with no mark the selected
    // tab stays at 2 and nothing is posted.
    const Case cases[] = {
        {"mine", 0, {"LocalUserInfoCheck"}},
        {"", 2, {}},
    };
    // Closes the login that SetUp opened, so each case presents its own.
    app.tapBarLeft();
    app.advance(400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        tabs_->setSelectedIndex(2);
        // Clears the notification record, so app.posted() holds only what this case posts.
        core::NotificationCenter::defaultCenter().clearRecord();
        open(c.mark);
        app.tapBarLeft();
        app.advance(400);
        EXPECT_EQ(tabs_->selectedIndex(), c.selectedAfter);
        EXPECT_EQ(app.posted(), c.posted);
        EXPECT_EQ(tabs_->selectedViewController()->presentedViewController(), nullptr);
        EXPECT_TRUE(login.expired());
    }
}

TEST_F(LoginTest, ClosingDuringTheCountDownStopsItAndAReopenedScreenStartsIdle)
{
    app.typeInto(phone(), kPhone);
    askForCode();
    // A code answer that arrives after the screen has gone changes nothing.
    app.answerRaw(kCodePath, {200, "application/json", kCodeSent, 200});
    // Sixty seconds end the first count-down, so the code button can send again.
    app.advance(60'000);
    app.tap(codeButton());
    app.tapBarLeft();
    app.advance(400);
    // The late answer is delivered only after the screen is gone and released.
    app.waitForAnswers();
    EXPECT_TRUE(login.expired());
    app.advance(5000);

    // A fresh screen starts with a disabled button and the idle title until the field holds eleven
    // characters.
    open();
    EXPECT_FALSE(codeButton().isEnabled());
    EXPECT_EQ(codeButton().currentTitle(), "获取验证码");
    app.typeInto(phone(), kPhone);
    EXPECT_TRUE(codeButton().isEnabled());
}

TEST_F(LoginTest, ExpiredSessionAlertPresentsTheLoginOverTheSelectedTab)
{
    // Closes SetUp's login, so the one checked below can only come from the alert.
    app.tapBarLeft();
    app.advance(400);
    // A flag -200 answer raises an alert carrying its msg; tapping its first button presents the
    // login over the selected tab.
    app.answer(kLoginPath, R"({"flag":-200,"msg":"登录已失效","data":{}})");
    auto probe = ZQDoLoginHttp::create();
    // Empty completion blocks: only the reaction to the expired session is under test.
    probe->getDataWithCompletionBlock({}, {});
    app.waitForAnswers();

    ASSERT_NE(app.window().currentAlert(), nullptr);
    EXPECT_EQ(app.window().currentAlert()->message(), "登录已失效");
    app.window().currentAlert()->tapButton(0);
    app.advance(400);
    EXPECT_EQ(app.topScreen()->className(), "ZQLoginVC");
    EXPECT_EQ(tabs_->selectedViewController()->presentedViewController()->className(), "ZQNavigationController");
}

} // namespace
