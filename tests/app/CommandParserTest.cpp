// Lines as a person or a script writes them, and what the terminal makes
// of them.

#include "app/CommandParser.h"

#include <gtest/gtest.h>

namespace {

// Builds the command the parser should give, leaving every field not named at its default, so the
// equality check below covers every field.
Command make(CommandKind kind, int number = 0, std::string target = {}, std::string text = {}, core::Millis ms = 0)
{
    Command command;
    command.kind = kind;
    // The view, field or row number; 0 means the line named its target by text instead.
    command.number = number;
    command.target = std::move(target);
    command.text = std::move(text);
    // Only wait sets this, in milliseconds: 0.25 seconds becomes 250.
    command.millis = ms;
    return command;
}

// A wheel's row by number, or by title when `row` is 0.
Command wheel(int wheel, int row, std::string title = {})
{
    // The row's number goes into number and its title into target; the wheel number is set
    // separately below.
    Command command = make(CommandKind::Wheel, row, std::move(title));
    // Wheels count from 1, and the parser refuses wheel 0.
    command.wheel = wheel;
    return command;
}

// A command on a view by number, or by text when `number` is 0, with amounts.
Command withAmounts(CommandKind kind, int number, std::string target, std::vector<double> amounts,
                    std::string text = {})
{
    // The amounts are a drag's two distances, or a location's latitude and longitude.
    Command command = make(kind, number, std::move(target), std::move(text));
    command.amounts = std::move(amounts);
    return command;
}

TEST(CommandParserTest, ReadsEachCommand)
{
    struct Case {
        const char* line;
        Command expected;
    };
    // Each line with the Command it must parse to. Only a bare positive integer becomes number; 0,
    // 3a and a quoted 3 become target text. For field and drag, the first word or quoted part
    // names the target and the rest follows. wait turns seconds into milliseconds, so 600 gives
    // 600'000. For open, a second word becomes text.
    const Case cases[] = {
        {"tap 3", make(CommandKind::Tap, 3)},
        {"tap 登录", make(CommandKind::Tap, 0, "登录")},
        {"  tap   获取验证码  ", make(CommandKind::Tap, 0, "获取验证码")},
        // A text with spaces is the rest of the line; quotes make a number a text.
        {"tap 我已阅读 并同意", make(CommandKind::Tap, 0, "我已阅读 并同意")},
        {"tap \"3\"", make(CommandKind::Tap, 0, "3")},
        {"tap 0", make(CommandKind::Tap, 0, "0")},
        {"tap 3a", make(CommandKind::Tap, 0, "3a")},
        {"type 13800138000", make(CommandKind::Type, 0, {}, "13800138000")},
        {"type hello world", make(CommandKind::Type, 0, {}, "hello world")},
        {"field 2 123456", make(CommandKind::Field, 2, {}, "123456")},
        {"field 请输入手机号码 13800138000", make(CommandKind::Field, 0, "请输入手机号码", "13800138000")},
        {"field \"请输入 手机号\" 138 00", make(CommandKind::Field, 0, "请输入 手机号", "138 00")},
        {"field 2 \"\"", make(CommandKind::Field, 2, {}, "")},
        {"return", make(CommandKind::Return)},
        {"back", make(CommandKind::Back)},
        {"tab 1", make(CommandKind::Tab, 1)},
        {"tab 3", make(CommandKind::Tab, 3)},
        {"alert 确定", make(CommandKind::Alert, 0, "确定")},
        {"alert 以后再说", make(CommandKind::Alert, 0, "以后再说")},
        {"swipe left", make(CommandKind::Swipe, 0, "left")},
        {"swipe up", make(CommandKind::Swipe, 0, "up")},
        // Wheels and rows count from 1; a row by its number or its title.
        {"wheel 1 3", wheel(1, 3)},
        {"wheel 2 杭州市", wheel(2, 0, "杭州市")},
        {"wheel 1 \"2016\"", wheel(1, 0, "2016")},
        {"wheel 3 上城 区", wheel(3, 0, "上城 区")},
        {"date 2026-03-15", make(CommandKind::Date, 0, "2026-03-15")},
        {"date 2026-03-15 08:30", make(CommandKind::Date, 0, "2026-03-15 08:30")},
        {"delete 4", make(CommandKind::Delete, 4)},
        {"delete 沪A12345", make(CommandKind::Delete, 0, "沪A12345")},
        {"drag 5 0 -40", withAmounts(CommandKind::Drag, 5, {}, {0, -40})},
        {"drag 客服 -12.5 300", withAmounts(CommandKind::Drag, 0, "客服", {-12.5, 300})},
        {"drag \"在线 客服\" 10 10", withAmounts(CommandKind::Drag, 0, "在线 客服", {10, 10})},
        {"pull", make(CommandKind::Pull)},
        {"more", make(CommandKind::More)},
        {"link 我的订单", make(CommandKind::Link, 0, "我的订单")},
        {"link tq:order", make(CommandKind::Link, 0, "tq:order")},
        {"page showShopGood(12)", make(CommandKind::Page, 0, {}, "showShopGood(12)")},
        {"page isToken('a b')", make(CommandKind::Page, 0, {}, "isToken('a b')")},
        {"page document.title", make(CommandKind::Page, 0, {}, "document.title")},
        {"page var n = 1; n + 1", make(CommandKind::Page, 0, {}, "var n = 1; n + 1")},
        {"photo car.jpg", make(CommandKind::Photo, 0, "car.jpg")},
        {"photo \"my car.png\"", make(CommandKind::Photo, 0, "my car.png")},
        {"photo cancel", make(CommandKind::Photo, 0, "cancel")},
        {"camera refuse", make(CommandKind::Camera, 0, "refuse")},
        {"camera allow", make(CommandKind::Camera, 0, "allow")},
        {"sms send", make(CommandKind::Sms, 0, "send")},
        {"sms fail", make(CommandKind::Sms, 0, "fail")},
        {"location 30.2741 120.1551 杭州市", withAmounts(CommandKind::Locate, 0, {}, {30.2741, 120.1551}, "杭州市")},
        {"location -33.8688 151.2093", withAmounts(CommandKind::Locate, 0, {}, {-33.8688, 151.2093})},
        {"location 31 121 \"上海 市\"", withAmounts(CommandKind::Locate, 0, {}, {31, 121}, "上海 市")},
        {"location none", make(CommandKind::Locate, 0, "none")},
        {"wait 2", make(CommandKind::Wait, 0, {}, {}, 2000)},
        {"wait 0.25", make(CommandKind::Wait, 0, {}, {}, 250)},
        {"wait 600", make(CommandKind::Wait, 0, {}, {}, 600'000)},
        {"pay success", make(CommandKind::Pay, 0, "success")},
        {"pay cancel", make(CommandKind::Pay, 0, "cancel")},
        {"share fail", make(CommandKind::Share, 0, "fail")},
        {"share success qq", make(CommandKind::Share, 0, "success", "qq")},
        {R"(push {"orderId":"7","type":"1"})", make(CommandKind::Push, 0, {}, R"({"orderId":"7","type":"1"})")},
        {"push token", make(CommandKind::Push, 0, "token")},
        {"push token-error", make(CommandKind::Push, 0, "token-error")},
        {"push bind", make(CommandKind::Push, 0, "bind")},
        {"push unbind", make(CommandKind::Push, 0, "unbind")},
        {"open zentivo://safepay/?x=1", make(CommandKind::Open, 0, "zentivo://safepay/?x=1")},
        {"open wx1://share/?a com.tencent.xin", make(CommandKind::Open, 0, "wx1://share/?a", "com.tencent.xin")},
        {"login", make(CommandKind::Login)},
        {"show", make(CommandKind::Show)},
        {"help", make(CommandKind::Help)},
        {"quit", make(CommandKind::Quit)},
    };
    // Every line must give a command and an empty error; SCOPED_TRACE names the line when a check
    // fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto result = CommandParser::parse(c.line);
        ASSERT_TRUE(result.command.has_value()) << result.error;
        EXPECT_EQ(*result.command, c.expected);
        EXPECT_EQ(result.error, "");
    }
}

TEST(CommandParserTest, BlankLinesAndCommentsHoldNothing)
{
    // Blank lines, and lines starting with #, even after spaces, give neither a command nor an
    // error, so a script may hold them.
    for (const char* line : {"", "   ", "\t", "# log in first", "  # indented"}) {
        SCOPED_TRACE(line);
        const auto result = CommandParser::parse(line);
        EXPECT_FALSE(result.command.has_value());
        EXPECT_EQ(result.error, "");
    }
}

TEST(CommandParserTest, BadLinesSayWhatIsWrong)
{
    struct Case {
        const char* line;
        const char* says;
    };
    // Each bad line with words its error must contain, compared as a substring, so the 91 case
    // checks only the start of the full latitude message. Verbs are case-sensitive, and a quoted
    // text of only spaces, tabs or a no-break space counts as empty. nan and inf are not numbers
    // here. A drag stays within 2000 points. wait accepts more than 0 and up to 600 seconds.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"TAP 3", "unknown command \"TAP\""},
        {"tap", "tap needs a view's number or text"},
        {"tap \"\"", "tap needs a view's number or text"},
        {"tap \" \"", "tap needs a view's number or text"},
        {"tap \" \t \u00a0\"", "tap needs a view's number or text"},
        {"delete \"  \"", "delete needs a view's number or text"},
        {"type", "type needs a text"},
        {"field 2", "field needs a field and the text to type"},
        {"field", "field needs a field and the text to type"},
        {"field \"请输入 13800138000", "no closing quote"},
        {"back now", "back takes nothing after it"},
        {"quit please", "quit takes nothing after it"},
        {"login 138", "login takes nothing after it"},
        {"tab 0", "tab needs a number from 1 to 3"},
        {"tab 4", "tab needs a number from 1 to 3"},
        {"tab two", "tab needs a number from 1 to 3"},
        {"alert", "alert needs a text"},
        {"swipe", "swipe needs left, right, up or down"},
        {"swipe sideways", "swipe needs left, right, up or down"},
        {"wheel", "wheel needs the wheel's number and a row's number or title"},
        {"wheel 1", "wheel needs the wheel's number and a row's number or title"},
        {"wheel 0 3", "wheel needs the wheel's number and a row's number or title"},
        {"wheel 杭州市 1", "wheel needs the wheel's number and a row's number or title"},
        {"date", "date needs a text"},
        {"delete", "delete needs a view's number or text"},
        {"drag", "drag needs a view and how far to move it"},
        {"drag 5", "drag needs a view and how far to move it"},
        {"drag 5 10", "drag needs a view and how far to move it"},
        {"drag 5 ten 10", "drag needs a view and how far to move it"},
        {"drag 5 nan 10", "drag needs a view and how far to move it"},
        {"drag 5 0 1e9", "a drag moves at most 2000 points each way"},
        {"link", "link needs a text"},
        {"page", "page needs the script to run in the page"},
        {"photo", "photo needs a text"},
        {"camera", "camera needs allow or refuse"},
        {"camera later", "camera needs allow or refuse"},
        {"sms", "sms needs send, cancel or fail"},
        {"sms sent", "sms needs send, cancel or fail"},
        {"location", "location needs a latitude and a longitude"},
        {"location 30", "location needs a latitude and a longitude"},
        {"location north east", "location needs a latitude and a longitude"},
        {"location inf 0", "location needs a latitude and a longitude"},
        {"location 91 0", "a latitude lies within 90 degrees"},
        {"location 0 -180.5", "a latitude lies within 90 degrees of the equator, a longitude within 180"},
        {"wait", "wait needs a number of seconds"},
        {"wait 0", "wait needs a number of seconds"},
        {"wait -1", "wait needs a number of seconds"},
        {"wait 601", "wait needs a number of seconds"},
        {"wait soon", "wait needs a number of seconds"},
        {"wait 1s", "wait needs a number of seconds"},
        {"wait nan", "wait needs a number of seconds"},
        {"pay", "pay needs success, fail or cancel"},
        {"pay ok", "pay needs success, fail or cancel"},
        {"share", "share needs success, fail or cancel"},
        {"share success facebook", "the share client is wechat, weibo or qq"},
        {"push", "push needs a JSON object"},
        {"push [1,2]", "push needs a JSON object"},
        {"push {\"orderId\":", "the push payload is not valid JSON"},
        {"push tokens", "the push payload is not valid JSON"},
        {"open", "open needs a URL"},
        {"open safepay", "open needs a URL"},
    };
    // A bad line must give no command at all, and an error containing the expected words.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto result = CommandParser::parse(c.line);
        EXPECT_FALSE(result.command.has_value());
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
}

TEST(CommandParserTest, HelpNamesEveryCommand)
{
    // help must list each verb after two spaces.
    const std::string help = CommandParser::help();
    for (const char* verb : {"tap", "type", "field", "return", "back", "tab", "alert", "pull", "more", "swipe", "wheel",
                             "date", "delete", "drag", "link", "page", "photo", "camera", "sms", "location", "wait", "pay",
                             "share", "push", "open", "login", "show", "help", "quit"}) {
        SCOPED_TRACE(verb);
        EXPECT_NE(help.find(std::string("  ") + verb), std::string::npos);
        // Each verb alone must either parse or fail for a reason other than being unknown, so
        // every verb help names is one the parser knows.
        EXPECT_TRUE(CommandParser::parse(verb).command || CommandParser::parse(verb).error.find("unknown") ==
                                                              std::string::npos);
    }
}

} // namespace
