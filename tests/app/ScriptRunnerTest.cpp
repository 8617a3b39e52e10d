// Scripts replayed against the app in this process: the login screen over
// the tabs (LoginDelegate), the fixture service on loopback, real time.

#include "api/ZQAFHttpClient.h"
#include "api/ZQAppHooks.h"
#include "api/ZQUserInfoAD.h"
#include "app/AppSession.h"
#include "app/ScriptRunner.h"
#include "app/Terminal.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/QQClient.h"
#include "platform/sdk/StandIns.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/sdk/WeiboClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hud.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RefreshViewDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shell/ZQShellHooks.h"
#include "tests/app/LoginDelegate.h"
#include "tests/app/TerminalFixture.h"
#include "tests/service/FixtureService.h"
#include "tests/support/Driver.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <regex>
#include <sstream>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Replays command scripts, through ScriptRunner and through the keyboard-driven Terminal, against
// the app launched with LoginDelegate. It checks what gets printed, what the loopback fixture
// service receives, and what the delegate and SDK clients record. SetUp gives every test the same
// start: real time, a running service, reset shared clients and user info, Wi-Fi reachability, and
// a launched app that has settled for 400 ms. TearDown clears hooks and shared state again so
// cases do not leak into each other. PagedList and Choices are extra views that single tests lay
// over the top screen and remove when done.
constexpr const char* kLoginScript = R"(# Log in with a code sent by text message.
field 请输入手机号码 13800138000
tap 获取验证码
# The toast covers the screen until it goes.
wait 2.5
field 请输入验证码 123456
tap 登录
wait 1.5
)";

// A list of three pages each way with a refresh header and a load-more
// footer, on top of the screen shown; it notes which strip started.
class PagedList : public ui::RefreshViewDelegate, public std::enable_shared_from_this<PagedList> {
public:
    // Call only on an object already held by a shared_ptr: weak_from_this otherwise yields an
    // empty weak_ptr, and the header and footer would have no delegate to tell when they start.
    void attach(ui::View& screenView)
    {
        scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 375, 400});
        // The content is three 375-wide pages across and three 400-high pages down, so paged
        // vertical offsets are 0, 400 and 800; the footer then sits past 800, which is why the
        // tests expect 800 + kHeight after "more".
        scroll->setContentSize({375 * 3, 1200});
        scroll->setPagingEnabled(true);
        screenView.addSubview(scroll);
        header = std::make_shared<ui::RefreshHeader>();
        header->setScrollView(scroll);
        // Header and footer hold the list only weakly, so the test's shared_ptr keeps it alive
        // while it is attached.
        header->setDelegate(weak_from_this());
        footer = std::make_shared<ui::LoadMoreFooter>();
        footer->setScrollView(scroll);
        footer->setDelegate(weak_from_this());
    }

    void refreshViewBeginRefreshing(ui::RefreshView& view) override
    {
        // Compares addresses: any refresh view other than this header, including one not attached
        // here, is recorded as "footer".
        started = &view == header.get() ? "header" : "footer";
    }

    std::shared_ptr<ui::ScrollView> scroll;
    std::shared_ptr<ui::RefreshHeader> header;
    std::shared_ptr<ui::LoadMoreFooter> footer;
    // Empty until a strip begins refreshing; the tests compare against "" to mean nothing started.
    std::string started;
};

// Two rows to choose from, on top of the screen shown.
class Choices : public ui::TableViewDataSource, public ui::TableViewDelegate, public std::enable_shared_from_this<Choices> {
public:
    // Like PagedList::attach, this needs the object owned by a shared_ptr before the call, or the
    // table gets an empty data source and delegate. The 200-high table starts at y 300, over the
    // lower part of the login screen.
    void attach(ui::View& screenView, bool selectable)
    {
        table = std::make_shared<ui::TableView>(ui::Rect{0, 300, 375, 200});
        // With selection off, the tests expect the rows to go unnumbered in the picture and taps
        // on them to record nothing.
        table->setAllowsSelection(selectable);
        screenView.addSubview(table);
        table->setDataSource(weak_from_this());
        table->setDelegate(weak_from_this());
        // Data source and delegate are set before reloadData, so the reload can ask this object
        // for its rows.
        table->reloadData();
    }

    // Two rows whatever the section asked for.
    int numberOfRowsInSection(ui::TableView&, int) override { return 2; }

    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) override
    {
        auto cell = tableView.dequeueReusableCell("choice", path);
        // Row 0 and row 1 get these two texts, and the row test taps by exactly these strings.
        cell->textLabel().setText(path.row == 0 ? "交强险" : "商业险");
        return cell;
    }

    // Rows are appended in the order they are chosen, so tapping the second row and then the first
    // gives {1, 0}.
    void didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath path) override { chosen.push_back(path.row); }

    std::shared_ptr<ui::TableView> table;
    std::vector<int> chosen;
};

class ScriptRunnerTest : public TerminalFixture {
protected:
    void SetUp() override
    {
        // A steady clock makes every "wait" and run-loop limit in these tests take real time.
        core::RunLoop::main().setClock(std::make_shared<core::SteadyClock>());
        // An ASSERT in SetUp ends the test before its body runs, so no case talks to a service
        // that failed to start.
        ASSERT_TRUE(service.start());
        // The 3000 ms request time-out is what PromptTimeTest relies on: its 2000 ms answer has to
        // arrive inside it.
        app.setSettings({{"base_url", service.baseURL()}, {"request_timeout_ms", "3000"}});
        ZQAFHttpClient::resetSharedClient();
        ZQUserInfoAD::resetShared();
        sdk::resetAll();
        // Reachability is pinned to Wi-Fi so the app behaves as if it were online, whatever the
        // host reports.
        net::Reachability::shared().setStatusForTesting(net::ReachabilityStatus::ViaWiFi);
        // The class is registered before launch, which looks it up by kClassName.
        LoginDelegate::registerClass();
        ASSERT_TRUE(app.launch(LoginDelegate::kClassName));
        // The predicate never holds, so the loop runs the full 400 ms and lets the launch finish
        // drawing its first screen.
        core::RunLoop::main().runUntil([] { return false; }, 400);
    }

    void TearDown() override
    {
        // Tests install hooks such as presentLogin; clearing them here stops one test's lambda,
        // and its captured locals, outliving that test.
        ZQShellHooks::current() = {};
        ZQAppHooks::current() = {};
        ZQAFHttpClient::resetSharedClient();
        ZQUserInfoAD::resetShared();
        sdk::resetAll();
        net::Reachability::shared().resetForTesting();
    }

    // The number the latest picture gives the view drawn as `line`.
    [[nodiscard]] std::string numberOf(const std::string& line) const
    {
        std::smatch found;
        const std::regex numbered(R"(\[(\d+)\] )" + line);
        std::string last;
        for (auto it = std::sregex_iterator(output.begin(), output.end(), numbered); it != std::sregex_iterator();
             ++it) {
            last = (*it)[1];
        }
        return last;
    }

    fixture::FixtureService service;
    uitest::Driver app;
};

TEST_F(ScriptRunnerTest, LogsInByTexts)
{
    // The second argument makes the run strict, so 0 means every line of the script succeeded.
    EXPECT_EQ(run(kLoginScript, true), 0) << output;

    EXPECT_TRUE(ZQUserInfoAD::isLogin()) << output;
    std::vector<std::pair<std::string, std::string>> sent;
    for (const auto& request : service.requests()) {
        // Only login requests are collected; the exact comparison below then proves exactly one
        // login was sent, carrying both typed values.
        if (request.path == "safe/login/do-login") {
            sent.emplace_back(request.field("Mobile").value_or(""), request.field("VerifyCode").value_or(""));
        }
    }
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{{"13800138000", "123456"}}));
    // Each line echoed, the code's toast drawn, and the tabs left at the end.
    EXPECT_TRUE(printedLine("> tap 登录")) << output;
    EXPECT_NE(output.find("验证码已发送，请注意查收"), std::string::npos) << output;
    // Only the last drawn window is checked, since earlier pictures still show the login screen.
    const std::string last = output.substr(output.rfind("Window 375x667"));
    EXPECT_EQ(last.find("ZQLoginVC"), std::string::npos) << last;
    EXPECT_NE(last.find("TabBar [途沃车险] [途沃商城] [我的*]"), std::string::npos) << last;
}

TEST_F(ScriptRunnerTest, NumbersExactlyWhatATapReaches)
{
    // A lenient run of "show" draws one numbered picture for numberOf to read.
    EXPECT_EQ(run("show\n"), 0);
    // The code button is disabled until the number has eleven digits, and
    // plain labels take no taps.
    struct Case {
        const char* line;
        bool numbered;
    };
    const Case cases[] = {
        {R"(TextField "" \(phoneNumTF\) \[placeholder "请输入手机号码"\])", true},
        {R"(TextField "" \(checkNumTF\) \[placeholder "请输入验证码"\])", true},
        {R"(Button "获取验证码" \[disabled\])", false},
        {R"(Button "《驾伴用户协议》" \(agreementBtn\))", true},
        {R"(Button "登录" \(loginBtn\))", true},
        {R"(Label "我已阅读并同意")", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A view counts as numbered when its line appears with a "[n] " prefix anywhere in output.
        EXPECT_EQ(!numberOf(c.line).empty(), c.numbered) << output;
    }
}

TEST_F(ScriptRunnerTest, LogsInByNumbers)
{
    ASSERT_EQ(run("show\n"), 0);
    // Both numbers come from the first picture, taken before any typing changes the fields' drawn
    // text.
    const std::string phone = numberOf(R"(TextField "" \(phoneNumTF\) \[placeholder "请输入手机号码"\])");
    const std::string code = numberOf(R"(TextField "" \(checkNumTF\) \[placeholder "请输入验证码"\])");
    ASSERT_FALSE(phone.empty() || code.empty()) << output;
    // The fields are addressed by number rather than by placeholder text, and "show" draws a fresh
    // picture in which the filled fields keep their numbers.
    ASSERT_EQ(run("field " + phone + " 13800138000\nfield " + code + " 123456\nshow\n", true), 0) << output;
    // numberOf reads the latest picture, so the login button's number comes from the second
    // "show".
    const std::string login = numberOf(R"(Button "登录" \(loginBtn\))");
    ASSERT_FALSE(login.empty()) << output;

    EXPECT_EQ(run("tap " + login + "\nwait 1.5\n", true), 0) << output;
    EXPECT_TRUE(ZQUserInfoAD::isLogin()) << output;
}

TEST_F(ScriptRunnerTest, StrictScriptsStopAtTheFirstFailure)
{
    struct Case {
        bool strict;
        int status;
        bool thirdLineRan;
    };
    const Case cases[] = {{true, 1, false}, {false, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strict ? "strict" : "lenient");
        // printed is cleared between cases so the lenient case cannot match lines printed by the
        // strict one.
        printed.str("");
        EXPECT_EQ(run("show\ntap 不存在的按钮\nhelp\n", c.strict), c.status);
        EXPECT_TRUE(printedLine("error: nothing on screen shows \"不存在的按钮\"")) << output;
        EXPECT_EQ(printedLine("> help"), c.thirdLineRan) << output;
        EXPECT_EQ(printedLine("stopped at line 2"), c.strict) << output;
    }
    // The program's error stream hears the line it stopped at.
    std::ostringstream errors;
    std::istringstream script("show\ntap 不存在的按钮\n");
    // Built directly with an error stream, the runner writes one summary line there: program name,
    // line number, the line itself and the error.
    EXPECT_EQ(ScriptRunner(session, printed, &errors).run(script, true), 1);
    EXPECT_EQ(errors.str(), "zentivo: stopped at line 2, tap 不存在的按钮: nothing on screen shows \"不存在的按钮\"\n");
}

TEST_F(ScriptRunnerTest, WhileThePromptWaitsOnlyWhatAPersonNoticesDrawsTheWindow)
{
    (void)session.draw(true);
    printed.str("");
    // A text changing by itself, as a count-down's does.
    auto& phone = static_cast<ui::TextField&>(app.find("请输入手机号码"));
    phone.setText("138");
    // A text that changes on its own does not count as noticed, so nothing is drawn and nothing is
    // printed.
    EXPECT_FALSE(session.drawWhenNoticed("\n"));
    EXPECT_EQ(printed.str(), "");

    // A toast appearing is noticed; the redraw is the whole window, so it also picks up the field
    // text changed above.
    auto toast = ui::Hud::showOn(*phone.window(), false);
    toast->setLabelText("验证码已发送");
    EXPECT_TRUE(session.drawWhenNoticed("\n"));
    EXPECT_NE(printed.str().find("TextField \"138\""), std::string::npos) << printed.str();
    EXPECT_NE(printed.str().find("Hud \"验证码已发送\""), std::string::npos) << printed.str();
    // With nothing new since the last draw, the next call draws nothing.
    EXPECT_FALSE(session.drawWhenNoticed("\n"));
}

TEST_F(ScriptRunnerTest, CommandsThatCannotBeCarriedOutSaySoAndChangeNothing)
{
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"tap 99", "error: no view has the number 99 (the picture numbers 1 to 7"},
        {"field 99 1", "error: no view has the number 99"},
        {"field 请输入 1", "error: nothing on screen shows \"请输入\""},
        {"tap 获取验证码", "error: Button \"获取验证码\" (checkNumBtn) [disabled] is disabled"},
        {"type 123", "error: nothing is being edited to type into"},
        {"field 登录 123", "error: Button \"登录\" (loginBtn) takes no text"},
        {"alert 确定", "error: no alert is open to tap \"确定\""},
        {"pull", "error: this screen has no list to refresh"},
        {"more", "error: this screen has no list to load more of"},
        {"swipe left", "error: nothing on this screen scrolls"},
        {"pay success", "error: no payment is waiting for an answer"},
        {"share success", "error: no share is waiting for an answer"},
        {"share success weibo", "error: no share is waiting at weibo"},
        {"tap", "error: tap needs a view's number or text"},
        {"fly away", "error: unknown command \"fly\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        printed.str("");
        EXPECT_EQ(run(std::string(c.line) + "\n"), 0);
        // Each line is run lenient, so the status stays 0; the error text is what shows the
        // command was refused.
        EXPECT_NE(output.find(c.error), std::string::npos) << output;
    }
    // No request reached the service, so none of the refused commands had any effect there.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(ScriptRunnerTest, FieldsAreFoundByTheirPlaceholderWhateverTheyHold)
{
    ASSERT_EQ(run("field 请输入手机号码 13800138000\n", true), 0) << output;
    // Typed over by its placeholder, then found by the digits it holds,
    // which quotes keep from being read as a view's number.
    ASSERT_EQ(run("field 请输入手机号码 13900000000\nfield \"13900000000\" 13700000000\n", true), 0) << output;
    ASSERT_EQ(run("show\n"), 0);
    EXPECT_FALSE(numberOf(R"(TextField "13700000000")").empty()) << output;

    // Unquoted, a short run of digits is a view's number.
    ASSERT_EQ(run("field 请输入手机号码 12\nfield 12 1\n"), 0);
    EXPECT_TRUE(printedLine("error: no view has the number 12 (the picture numbers 1 to 7; show draws it again; a "
                            "text of digits goes in quotes: \"12\")"))
        << output;
}

TEST_F(ScriptRunnerTest, TextsReachTheTerminalEscaped)
{
    // From the service: the message of a refused code, shown as a toast.
    service.answer("safe/login/get-verify-code",
                   *core::parseJson(R"({"flag":0,"msg":"\u001b[2J\u001b]0;owned\u0007坏","data":{}})"));
    // From a person: an unknown command, and a field's text.
    EXPECT_EQ(run("field 请输入手机号码 13800138000\ntap 获取验证码\n\x1b[31mred\nwait 2.5\n", false), 0);

    // Neither ESC nor BEL may reach output raw from any source; both must appear written out as
    // \x1b and \x07.
    EXPECT_EQ(output.find('\x1b'), std::string::npos) << output;
    EXPECT_EQ(output.find('\x07'), std::string::npos) << output;
    EXPECT_NE(output.find("\\x1b[2J\\x1b]0;owned\\x07坏"), std::string::npos) << output;
    EXPECT_TRUE(printedLine("> \\x1b[31mred")) << output;
    EXPECT_TRUE(printedLine("error: unknown command \"\\x1b[31mred\" (help lists the commands)")) << output;
}

TEST_F(ScriptRunnerTest, AHugeLineIsCutInItsEchoAndItsError)
{
    // 1 << 20 is 1,048,576 bytes of 'x', one line with no command the runner knows.
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(run(huge + "\n"), 0);
    // Both the echo and the error are shortened, so the whole output stays under 4096 bytes.
    EXPECT_LT(output.size(), 4096u) << "printed " << output.size() << " bytes";
    // The error quotes the first 40 characters followed by an ellipsis.
    EXPECT_NE(output.find("error: unknown command \"" + std::string(40, 'x') + "…\""), std::string::npos);
}

TEST_F(ScriptRunnerTest, PaymentAnswersReturnThroughTheClientsCallBackURL)
{
    struct Case {
        const char* result;
        const char* status;
    };
    // Each result maps to the resultStatus the return URL must carry, for example "fail" to
    // "4000".
    const Case cases[] = {{"success", "9000"}, {"fail", "4000"}, {"cancel", "6001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // The order is placed before the script runs, so "show" reports a payment waiting.
        sdk::AlipayClient::shared()->payOrder("partner=\"2088\"&out_trade_no=\"UP201612140003\"", "zentivo", {});
        printed.str("");
        EXPECT_EQ(run(std::string("show\npay ") + c.result + "\n", true), 0) << output;
        const std::string waiting = "the payment app (Alipay) is waiting: pay success | fail | cancel";
        EXPECT_TRUE(printedLine(waiting)) << output;

        // The answer comes back as a URL opened in the delegate, with the payment app's bundle id
        // as its source.
        const auto& opened = LoginDelegate::last()->opened().back();
        EXPECT_EQ(opened.sourceApplication, "com.alipay.iphoneclient");
        const auto returned = sdk::AlipayClient::parseReturnURL(opened.url);
        ASSERT_TRUE(returned.has_value());
        EXPECT_EQ(returned->result->get("resultStatus").text(), c.status);
        EXPECT_TRUE(printedLine(std::string("Alipay answered ") + c.result + ": the app took it")) << output;
    }
    // The service heard of the payment made, as the channel tells it, and
    // of no other.
    std::vector<std::string> notices;
    // Over the three cases only the successful payment produced a notice, which the single-element
    // comparison below checks.
    for (const auto& request : service.requests()) {
        if (request.path == fixture::FixtureService::kNoticePath) {
            notices.push_back(request.field("out_trade_no").value_or("") + " " +
                              request.field("trade_status").value_or(""));
        }
    }
    EXPECT_EQ(notices, std::vector<std::string>{"UP201612140003 TRADE_SUCCESS"});
}

TEST_F(ScriptRunnerTest, UnionPayIsAnsweredInPlace)
{
    std::string answered;
    // Any shared object serves as the presenter here; the plug-in is only given it to hold.
    auto presenter = std::make_shared<int>(0);
    ASSERT_TRUE(sdk::UnionPayClient::shared()->startPay("201601010000", "01", presenter,
                                                       [&](const std::string& result) { answered = result; }));
    EXPECT_EQ(run("show\npay cancel\n", true), 0) << output;
    EXPECT_TRUE(printedLine("the payment plug-in (UnionPay) is waiting: pay success | fail | cancel")) << output;
    EXPECT_EQ(answered, "cancel");
}

// The login shortcut comes as the app would bring its login screen: never
// over an open alert or the UnionPay plug-in, which take the touch, nor for
// a member logged in.
TEST_F(ScriptRunnerTest, TheLoginShortcutIsRefusedWhereTheAppWouldBringNoLogin)
{
    int presented = 0;
    // Each call of presentLogin is counted, so the refused cases can show that the login screen
    // was never presented.
    ZQAppHooks::current().presentLogin = [&presented] { ++presented; };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string error;
    };
    const auto presenter = std::make_shared<int>(0);
    std::shared_ptr<ui::AlertView> alert;
    // The cases build on one another and must stay in this order: the second dismisses the alert
    // opened by the first, and the third answers the plug-in started by the second.
    const Case cases[] = {
        {"an open alert",
         [&] {
             alert = std::make_shared<ui::AlertView>("提示", "确定退出登录?", std::weak_ptr<ui::AlertViewDelegate>(),
                                                     "取消", std::vector<std::string>{"确定"});
             alert->show();
         },
         "error: the AlertView \"提示\" in front takes the touch: tap 取消 | 确定"},
        {"the UnionPay plug-in",
         [&] {
             // alert is captured by reference from the first case, which must have run already.
             alert->dismissWithClickedButtonIndex(0, false);
             ASSERT_TRUE(sdk::UnionPayClient::shared()->startPay("201601010000", "01", presenter, {}));
         },
         "error: the payment plug-in (UnionPay) in front takes the touch: pay success | fail | cancel"},
        {"a member logged in",
         [&] {
             ASSERT_TRUE(sdk::UnionPayClient::shared()->answer("cancel"));
             // A non-empty token makes the member count as logged in for the third case.
             ZQUserInfoAD::defaultUserInfoAD().setUserZQToken(core::Value("terminal-token"));
         },
         "error: the member is logged in already: there is no login to show"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        printed.str("");
        // Each refusal fails a strict run, so the status is 1.
        EXPECT_EQ(run("login\n", true), 1) << output;
        EXPECT_TRUE(printedLine(c.error)) << output;
        EXPECT_EQ(presented, 0);
    }
    // Logged out, with nothing in front, the shortcut brings the login.
    ZQUserInfoAD::defaultUserInfoAD().setUserZQToken(core::Value());
    EXPECT_EQ(run("login\n", true), 0) << output;
    EXPECT_EQ(presented, 1);
}

TEST_F(ScriptRunnerTest, ShareAnswersReturnFromTheClientThatWasSentTo)
{
    // The app ids registered here are the ones the return URLs must carry to parse below.
    sdk::WeChatClient::shared()->registerApp("wx4f8a2c6e0b9d1357", "zentivo");
    sdk::QQClient::shared()->registerApp("1709382654");
    ASSERT_TRUE(sdk::WeChatClient::shared()->sendText("hi", sdk::WeChatClient::kSceneChat));

    EXPECT_EQ(run("share cancel\n", true), 0) << output;
    const auto& wechat = LoginDelegate::last()->opened().back();
    EXPECT_EQ(wechat.sourceApplication, "com.tencent.xin");
    const auto answer = sdk::WeChatClient::parseReturnURL(wechat.url, "wx4f8a2c6e0b9d1357");
    ASSERT_TRUE(answer && std::holds_alternative<sdk::WeChatResponse>(*answer));
    // "share cancel" returns errCode -2 to WeChat's return URL.
    EXPECT_EQ(std::get<sdk::WeChatResponse>(*answer).errCode, -2);
    // Answered once: nothing waits any more.
    EXPECT_EQ(run("share success\n", true), 1);

    (void)sdk::QQClient::shared()->sendTextToQQ("hi");
    ASSERT_TRUE(sdk::WeChatClient::shared()->sendText("again", sdk::WeChatClient::kSceneTimeline));
    // With shares waiting at two clients, an answer that names neither is refused; the run is
    // lenient, so it still returns 0.
    EXPECT_EQ(run("share success\n"), 0);
    EXPECT_TRUE(printedLine("error: shares wait at wechat, qq: name the client")) << output;
    EXPECT_EQ(run("share success qq\n", true), 0) << output;
    const auto& qq = LoginDelegate::last()->opened().back();
    EXPECT_EQ(qq.sourceApplication, "com.tencent.mqq");
    // The named client alone receives the answer, and a successful QQ answer parses to 0.
    EXPECT_EQ(sdk::QQClient::parseReturnURL(qq.url, "1709382654"), 0);
}

TEST_F(ScriptRunnerTest, PushesAndURLsReachTheDelegate)
{
    // Both lines are delivered to the delegate: the push as a dictionary, and the URL together
    // with the source application given after it.
    EXPECT_EQ(run(R"(push {"orderId":"7","type":"2"}
open tencent1709382654://response_from_qq?error=0 com.tencent.mqq
)",
                  true),
              0)
        << output;
    auto* delegate = LoginDelegate::last();
    ASSERT_EQ(delegate->pushes().size(), 1u);
    EXPECT_EQ(delegate->pushes()[0].dictionary()->get("orderId").text(), "7");
    ASSERT_EQ(delegate->opened().size(), 1u);
    EXPECT_EQ(delegate->opened()[0].url, "tencent1709382654://response_from_qq?error=0");
    EXPECT_EQ(delegate->opened()[0].sourceApplication, "com.tencent.mqq");
}

TEST_F(ScriptRunnerTest, APushTheAppShowsNothingOfIsSaidSo)
{
    const std::string push = R"(push {"type":"3","title":"春季活动"})";
    EXPECT_EQ(run(push + "\n", true), 0) << output;
    // While the login screen is presented in front, the delegate receives the push but no screen
    // for it appears, and the runner says so.
    EXPECT_TRUE(printedLine(
        "push delivered, but the app did not show it (screen ZQLoginVC \"一键登陆\" is presented in front)"))
        << output;

    // Once the login has gone, the push's screen comes over the tabs.
    ASSERT_EQ(run(kLoginScript, true), 0) << output;
    printed.str("");
    EXPECT_EQ(run(push + "\n", true), 0) << output;
    EXPECT_TRUE(printedLine("push delivered")) << output;
    EXPECT_NE(output.find("screen ViewController \"春季活动\""), std::string::npos) << output;
}

TEST_F(ScriptRunnerTest, AToastInFrontOfAFieldOrAButtonIsNamedWithTheWaitThatLetsItGo)
{
    // Without a wait, the toast raised by the code request covers the later field and button; the
    // run is lenient, so each covered line errors and the rest go on.
    EXPECT_EQ(run("field 请输入手机号码 13800138000\ntap 获取验证码\nfield 请输入验证码 123456\ntap 登录\n"), 0);
    const std::string toast = " is covered by the toast \"验证码已发送，请注意查收\", which takes the touch in front "
                              "of it: wait 2 and try again";
    EXPECT_TRUE(printedLine("error: TextField \"\" (checkNumTF) [placeholder \"请输入验证码\"]" + toast)) << output;
    EXPECT_TRUE(printedLine("error: Button \"登录\" (loginBtn)" + toast)) << output;
    // The covered login tap did nothing, so the member is still logged out.
    EXPECT_FALSE(ZQUserInfoAD::isLogin());

    // Waiting as told lets the toast go.
    EXPECT_EQ(run("wait 2\nfield 请输入验证码 123456\ntap 登录\nwait 1.5\n", true), 0) << output;
    EXPECT_TRUE(ZQUserInfoAD::isLogin()) << output;
}

TEST_F(ScriptRunnerTest, TheTerminalPlaysThePhoneAndThePushServiceOnThePushRoad)
{
    // Before the app registers for remote notifications the phone has nothing to answer.
    EXPECT_EQ(run("push token\n", true), 1);
    EXPECT_TRUE(printedLine("error: the app has not registered for remote notifications")) << output;

    ui::Application::shared().registerForRemoteNotifications();
    EXPECT_EQ(run("push token\npush token-error\n", true), 0) << output;
    // The delegate records one registration for each answer, a token first and then the error, in
    // the order typed.
    EXPECT_EQ(LoginDelegate::last()->registrations(),
              (std::vector<std::string>{"token of 32 bytes", "error remote notifications are not available here"}));

    struct Heard : sdk::PushClientDelegate {
        void onMethod(const std::string& method, const core::DictionaryPtr&) override { methods.push_back(method); }
        std::vector<std::string> methods;
    };
    auto heard = std::make_shared<Heard>();
    auto push = sdk::PushClient::shared();
    push->setDelegate(heard);
    // No bind request has been made yet, so "push bind" has nothing to answer.
    EXPECT_EQ(run("push bind\n", true), 1) << "no bind waits";
    // Binding the channel leaves a request waiting; the script answers it and then "unbind", and
    // the delegate hears both methods in that order.
    push->bindChannel();
    EXPECT_EQ(run("push bind\npush unbind\n", true), 0) << output;
    EXPECT_EQ(heard->methods, (std::vector<std::string>{"bind", "unbind"}));
}

TEST_F(ScriptRunnerTest, PullMoreAndSwipeMoveTheKitsLists)
{
    struct Case {
        const char* line;
        const char* started;
        ui::Point offset;
    };
    // Swipes move one page at a time: 375 across or 400 down. "pull" ends above the top by one
    // strip height, and "more" ends below the last page, 800, by one strip height. A right swipe
    // from offset 0 stays at 0.
    const Case cases[] = {
        {"pull", "header", {0, -ui::RefreshView::kHeight}},
        {"more", "footer", {0, 800 + ui::RefreshView::kHeight}},
        // The list is found wherever it stands.
        {"swipe up\nmore", "footer", {0, 800 + ui::RefreshView::kHeight}},
        {"swipe up\nswipe up\npull", "header", {0, -ui::RefreshView::kHeight}},
        {"swipe left", "", {375, 0}},
        {"swipe up", "", {0, 400}},
        {"swipe right", "", {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh list for each case, so "started" and the offset reflect only that case's lines.
        auto list = std::make_shared<PagedList>();
        list->attach(*ui::Application::shared().keyWindow()->topViewController()->view());
        EXPECT_EQ(run(std::string(c.line) + "\n", true), 0) << output;
        EXPECT_EQ(list->started, c.started);
        EXPECT_EQ(list->scroll->contentOffset(), c.offset);
        // Removed so the next case's list is the only scroll view on the screen.
        list->scroll->removeFromSuperview();
    }
}

// A list with every page in says so wherever it stands, whether it hid its
// footer or the footer says there is no more; its offset is left alone.
TEST_F(ScriptRunnerTest, MoreOnAListWithEveryPageInSaysSo)
{
    // The two ways a footer can show every page is loaded: hidden, or marked as having no more
    // data.
    const std::function<void(ui::LoadMoreFooter&)> ends[] = {
        [](ui::LoadMoreFooter& footer) { footer.setHidden(true); },
        [](ui::LoadMoreFooter& footer) { footer.endRefreshingWithNoMoreData(); },
    };
    for (const auto& end : ends) {
        auto list = std::make_shared<PagedList>();
        list->attach(*ui::Application::shared().keyWindow()->topViewController()->view());
        end(*list->footer);
        printed.str("");
        // The swipe leaves the list at 400, and "more" must leave it there.
        EXPECT_EQ(run("swipe up\nmore\n", true), 0) << output;
        EXPECT_TRUE(printedLine("the list is all loaded: there is no more of it")) << output;
        EXPECT_EQ(list->started, "");
        EXPECT_EQ(list->scroll->contentOffset(), ui::Point(0, 400));
        list->scroll->removeFromSuperview();
    }
}

// Under an open alert the list behind stays as it was, as a tap would.
TEST_F(ScriptRunnerTest, SwipePullMoreAndDragAreRefusedUnderAnOpenAlert)
{
    auto list = std::make_shared<PagedList>();
    list->attach(*ui::Application::shared().keyWindow()->topViewController()->view());
    auto alert = std::make_shared<ui::AlertView>("提示", "确定退出登录?", std::weak_ptr<ui::AlertViewDelegate>(),
                                                 "取消", std::vector<std::string>{"确定"});
    alert->show();
    // Every line is refused in the same way while the alert is open, and the strict run returns 1.
    for (const char* line : {"swipe left", "swipe up", "pull", "more", "drag 登录 0 -100"}) {
        SCOPED_TRACE(line);
        printed.str("");
        EXPECT_EQ(run(std::string(line) + "\n", true), 1);
        EXPECT_TRUE(printedLine("error: the AlertView \"提示\" in front takes the touch: tap 取消 | 确定")) << output;
        EXPECT_EQ(list->started, "");
        EXPECT_EQ(list->scroll->contentOffset(), ui::Point(0, 0));
    }
    // Once "tap 取消" dismisses the alert, "pull" reaches the list again and its header starts.
    EXPECT_EQ(run("tap 取消\npull\n", true), 0) << output;
    EXPECT_EQ(list->started, "header");
    list->scroll->removeFromSuperview();
}

TEST_F(ScriptRunnerTest, ASwipeMovesTheFrontMostViewThatScrollsItsWay)
{
    // A list whose top holds a row of pictures that pages sideways.
    auto list = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 375, 400});
    // The outer list is as wide as its content, so it scrolls only vertically; the row of pictures
    // below is as high as its content, so it scrolls only sideways.
    list->setContentSize({375, 1200});
    auto pictures = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 375, 150});
    pictures->setContentSize({375 * 3, 150});
    pictures->setPagingEnabled(true);
    list->addSubview(pictures);
    ui::Application::shared().keyWindow()->topViewController()->view()->addSubview(list);

    // An upward swipe skips the front-most row of pictures, which cannot scroll vertically, and
    // moves the list behind it one page of 400.
    EXPECT_EQ(run("swipe up\n", true), 0) << output;
    EXPECT_EQ(list->contentOffset(), ui::Point(0, 400));
    EXPECT_EQ(pictures->contentOffset(), ui::Point(0, 0));
    // The offset is reset so the sideways swipe starts with the pictures at the list's top.
    list->setContentOffset({0, 0});
    EXPECT_EQ(run("swipe left\n", true), 0) << output;
    // A left swipe moves the paging pictures one 375 page and leaves the list where it is.
    EXPECT_EQ(pictures->contentOffset(), ui::Point(375, 0));
    EXPECT_EQ(list->contentOffset(), ui::Point(0, 0));
    list->removeFromSuperview();
}

TEST_F(ScriptRunnerTest, RowsOfASelectableTableAreNumberedAndChosenByTap)
{
    struct Case {
        bool selectable;
        std::vector<int> chosen;
    };
    // Taps choose rows only in a selectable table, giving {1, 0}; otherwise nothing is chosen.
    const Case cases[] = {{true, {1, 0}}, {false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selectable ? "selectable" : "not selectable");
        auto choices = std::make_shared<Choices>();
        choices->attach(*ui::Application::shared().keyWindow()->topViewController()->view(), c.selectable);
        printed.str("");
        ASSERT_EQ(run("show\n"), 0);
        // The pattern finds a cell line followed by its indented label, and returns the number
        // given to the first row.
        const std::string first = numberOf(R"(TableViewCell\n\s+Label "交强险")");
        EXPECT_EQ(first.empty(), !c.selectable) << output;
        // By the text inside the second row, then by the first row's number.
        (void)run("tap 商业险\ntap " + (first.empty() ? std::string("交强险") : first) + "\n");
        EXPECT_EQ(choices->chosen, c.chosen) << output;
        choices->table->removeFromSuperview();
    }
}

TEST_F(ScriptRunnerTest, TheKeyboardSessionRunsCommandsUntilQuitOrTheEndOfInput)
{
    struct Case {
        const char* typed;
        const char* last;
    };
    // In the first case the session ends at quit, before the line after it. In the second the last
    // line has no newline and still runs when input ends.
    const Case cases[] = {
        {"field 请输入手机号码 13800138000\nquit\nfield 请输入验证码 1\n", "[7] Button \"登录\" (loginBtn)"},
        {"field 请输入验证码 42", "TextField \"42\" (checkNumTF) [editing]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const std::string typed = c.typed;
        // The input is a few dozen bytes, small enough for the pipe to hold without a reader, so
        // writing it all before the terminal starts does not block.
        ASSERT_EQ(write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
        // Closing the write end gives the terminal end of input once it has read everything.
        close(fds[1]);
        std::ostringstream shown;
        // A separate session drawing to its own stream, so this test's output comes only from the
        // terminal.
        AppSession keyboardSession(shown);
        Terminal terminal(keyboardSession, shown);
        EXPECT_EQ(terminal.run(fds[0]), 0);
        close(fds[0]);
        output = shown.str();
        EXPECT_NE(output.find(c.last), std::string::npos) << output;
        // Nothing after quit is carried out.
        EXPECT_EQ(output.find("TextField \"1\""), std::string::npos) << output;
    }
}

// A terminal passes at most 4095 bytes of a line and cannot say whether it
// cut one: a line that long from a terminal is refused, a shorter one is
// carried out.
TEST_F(ScriptRunnerTest, ALineOfTheMostBytesATerminalPassesIsRefusedAsOneItMayHaveCut)
{
    // A pseudo-terminal, so the terminal reads from a real tty whose line discipline limits a
    // line's length; a pipe has no such limit.
    const int keyboard = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(keyboard, 0);
    ASSERT_EQ(::grantpt(keyboard), 0);
    ASSERT_EQ(::unlockpt(keyboard), 0);
    const int input = ::open(::ptsname(keyboard), O_RDWR | O_NOCTTY);
    ASSERT_GE(input, 0);
    termios settings{};
    ASSERT_EQ(::tcgetattr(input, &settings), 0);
    // Echo is switched off so typed lines are not written back to the master side, which nothing
    // here reads.
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ASSERT_EQ(::tcsetattr(input, TCSANOW, &settings), 0);
    const auto line = [](char digit, std::size_t bytes) {
        std::string typed = "field 请输入验证码 ";
        // The prefix is 22 bytes (each Chinese character takes three in UTF-8), so resize pads
        // with digits up to exactly the byte count asked for. For example, 4094 gives 4072 digits
        // before the newline.
        typed.resize(bytes, digit);
        return typed + "\n";
    };
    // Typed as the terminal reads it, a line at a time.
    std::thread typist([&] {
        // A 4094-byte line is carried out, the 4095-byte line is refused, and "quit" ends the run.
        for (const std::string& typed : {line('4', 4094), line('5', 4095), std::string("quit\n")}) {
            EXPECT_EQ(::write(keyboard, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
        }
    });
    std::ostringstream shown;
    AppSession keyboardSession(shown);
    Terminal terminal(keyboardSession, shown);
    EXPECT_EQ(terminal.run(input), 0);
    typist.join();
    ::close(input);
    ::close(keyboard);
    output = shown.str();

    EXPECT_NE(output.find("error: the line is 4095 bytes long, as a line a terminal cut short does (it passes at most "
                          "4095 bytes of a line): nothing was done"),
              std::string::npos)
        << output.substr(0, 2000);
    const auto code = output.rfind("(checkNumTF)");
    ASSERT_NE(code, std::string::npos) << output.substr(0, 2000);
    // Takes the last drawn line of the code field, from the newline before "(checkNumTF)" up to
    // it. It must hold the accepted 4s and none of the refused 5s.
    const std::string field = output.substr(output.rfind('\n', code), code - output.rfind('\n', code));
    EXPECT_NE(field.find('4'), std::string::npos) << field;
    EXPECT_EQ(field.find('5'), std::string::npos) << field;
}

// At the prompt a command waits a second at most for the service: a slow
// answer leaves the prompt with its request said, and is drawn as it
// comes while the prompt waits. Runs alone (this folder's CMakeLists.txt),
// as it measures time.
class PromptTimeTest : public ScriptRunnerTest {};

TEST_F(PromptTimeTest, ASlowAnswerLeavesThePromptWithItsRequestSaidAndIsDrawnWhenItComes)
{
    // Within the request time-out of 3 s that SetUp gives.
    constexpr int kAnswerMs = 2000;
    // The service answers the code request after 2000 ms; the JSON body is the success the app
    // shows as a toast.
    service.answerRaw("safe/login/get-verify-code",
                      {200, "application/json; charset=utf-8",
                       R"({"flag":1,"msg":"验证码已发送","data":{"Mobile":"13800138000","verifyCode":""}})",
                       kAnswerMs});
    std::ostringstream shown;
    // This session waits at most kPromptSettleMs per command, the way the prompt does.
    AppSession prompt(shown, AppSession::kPromptSettleMs);
    ASSERT_TRUE(prompt.runLine("field 请输入手机号码 13800138000").ok) << shown.str();

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(prompt.runLine("tap 获取验证码").ok) << shown.str();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    RecordProperty("tap", std::to_string(took.count()) + " ms");
    // The tap returns soon after the settle time instead of waiting the 2000 ms for the answer,
    // allowing 500 ms of slack.
    EXPECT_LT(took.count(), AppSession::kPromptSettleMs + 500) << shown.str();
    EXPECT_NE(shown.str().find("\nwaiting for the service: 1 request\n"), std::string::npos) << shown.str();

    shown.str("");
    // The run loop keeps going while the answer is pending; each pass draws anything noticed, and
    // the toast appears once the answer arrives, within the answer delay plus the completion
    // margin.
    EXPECT_TRUE(core::RunLoop::main().runUntil(
        [&] {
            (void)prompt.drawWhenNoticed("\n");
            return shown.str().find("Hud \"验证码已发送") != std::string::npos;
        },
        kAnswerMs + uitest::kCompletionMs))
        << shown.str();
    // The last window drawn must no longer report requests waiting.
    const std::string last = shown.str().substr(shown.str().rfind("Window "));
    EXPECT_EQ(last.find("waiting for the service"), std::string::npos) << last;
    // The toast goes, and the code's count-down with the login screen.
    for (const char* line : {"wait 2.5", "field 请输入验证码 123456", "tap 登录", "wait 1.5"}) {
        EXPECT_TRUE(prompt.runLine(line).ok) << line << "\n" << shown.str();
    }
}

} // namespace
