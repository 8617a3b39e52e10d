/*
 * Table-driven cases check routeCallback, which picks a CallbackRoute from an incoming URL and the
 * source application's identifier, and the sign of compareVersions. Plain tests cover
 * qqShareResultMessage and how ZQAlixPayResult reads a parsed JSON result dictionary. Each row
 * names its input in the failure message or trace, so one failing row does not hide the others.
 */
#include "shell/CallbackRoute.h"
#include "shell/VersionCompare.h"
#include "shell/ZQAlixPayResult.h"

#include "platform/core/Json.h"

#include <gtest/gtest.h>

namespace {

// In the route table the first identifier is the whole scheme, the second follows "wb" and the
// third follows "tencent"; a scheme built on any other value, such as "wb123", is refused.
const CallbackIds kIds{"wx4f8a2c6e0b9d1357", "3806152497", "1709382654"};

// One row: the incoming URL, the source application's identifier (empty for none) and the route
// expected.
struct RouteCase {
    const char* url;
    const char* source;
    CallbackRoute route;
};

class Routes : public testing::TestWithParam<RouteCase> {};

TEST_P(Routes, FirstMatchingRoadWins)
{
    EXPECT_EQ(routeCallback(GetParam().url, GetParam().source, kIds), GetParam().route)
        << GetParam().url << " from " << GetParam().source;
}

// The same safepay URL routes by its source: one source gives WeChatFromApp, while another source
// or an empty one gives AlipayResult. The mobilesafari source gives BrowserShared whatever the URL
// is.
INSTANTIATE_TEST_SUITE_P(
    Table, Routes,
    testing::Values(RouteCase{"Zentivo://safepay/?x", "com.tencent.xin", CallbackRoute::WeChatFromApp},
                    RouteCase{"tencent1709382654://r?error=0&x=1", "com.tencent.mqq", CallbackRoute::QQShareResult},
                    RouteCase{"anything://at/all", "com.apple.mobilesafari", CallbackRoute::BrowserShared},
                    RouteCase{"wb3806152497://response", "com.sina.weibo", CallbackRoute::WeiboFromApp},
                    RouteCase{"Zentivo://safepay/?x", "com.example.other", CallbackRoute::AlipayResult},
                    RouteCase{"Zentivo://safepay/?x", "", CallbackRoute::AlipayResult},
                    RouteCase{"wx4f8a2c6e0b9d1357://pay", "", CallbackRoute::WeChatScheme},
                    RouteCase{"wb3806152497://response", "", CallbackRoute::WeiboScheme},
                    RouteCase{"tencent1709382654://qzapp", "", CallbackRoute::QQScheme},
                    RouteCase{"wb123://response", "", CallbackRoute::Refused},
                    RouteCase{"http://example.com/", "com.example.other", CallbackRoute::Refused}));

TEST(QQShareResult, ReadsTheTextBetweenTheSecondLastEqualsSignAndTheNextAmpersand)
{
    // The value after "error" picks the message: "0" gives the success text, and any other value,
    // or none, gives the failure text. Worked example: split on "=", "...?source=qq&error=0&x=y"
    // gives "…?source", "qq&error", "0&x", "y"; the second-last piece, "0&x", cut at "&", is "0".
    EXPECT_EQ(qqShareResultMessage("tencent1709382654://response?source=qq&error=0&x=y"), "分享成功");
    EXPECT_EQ(qqShareResultMessage("tencent1709382654://response?source=qq&error=-4&x=y"), "分享失败");
    EXPECT_EQ(qqShareResultMessage("tencent1709382654://response"), "分享失败");
    // With a single "=", the pieces are "a" and "0", so "a" is read and not "0".
    EXPECT_EQ(qqShareResultMessage("a=0"), "分享失败"); // "a" is the second-last piece
}

struct VersionCase {
    const char* a;
    const char* b;
    int sign;
};

class Versions : public testing::TestWithParam<VersionCase> {};

TEST_P(Versions, DigitRunsCompareByValue)
{
    const int c = compareVersions(GetParam().a, GetParam().b);
    // (c > 0) - (c < 0) turns any result into -1, 0 or 1, so only the sign is checked and not its
    // size.
    EXPECT_EQ((c > 0) - (c < 0), GetParam().sign) << GetParam().a << " vs " << GetParam().b;
}

// "1.02" equals "1.2" because digit runs compare as numbers, which ignores the leading zero; "2.0"
// is below "10.0" for the same reason, and the empty string is below "1.0".
INSTANTIATE_TEST_SUITE_P(Table, Versions,
                         testing::Values(VersionCase{"1.10", "1.9", 1}, VersionCase{"1.9", "1.10", -1},
                                         VersionCase{"1.0.0", "1.0.0", 0}, VersionCase{"1.0.1", "1.0", 1},
                                         VersionCase{"2.0", "10.0", -1}, VersionCase{"", "1.0", -1},
                                         VersionCase{"1.02", "1.2", 0}));

TEST(AlixPayResult, ReadsTheClientDictionary)
{
    auto paid = ZQAlixPayResult::fromResult(
        *core::parseJson(R"({"resultStatus":"9000","result":"partner=1","memo":"成功"})"));
    EXPECT_TRUE(paid->isPaid());
    EXPECT_EQ(paid->statusCode().text(), "9000");
    // The message is result and memo joined with nothing between them: "partner=1" + "成功".
    EXPECT_EQ(paid->statusMessage().text(), "partner=1成功");
    EXPECT_EQ(paid->allKeys(), (std::vector<std::string>{"statusCode", "statusMessage", "payOK"}));

    auto cancelled = ZQAlixPayResult::fromResult(*core::parseJson(R"({"resultStatus":"6001","memo":"取消"})"));
    EXPECT_FALSE(cancelled->isPaid());
    EXPECT_EQ(cancelled->statusMessage().text(), "取消");

    // A default core::Value, with no dictionary at all, still yields a result, one whose status
    // code is unset and which is not paid.
    auto none = ZQAlixPayResult::fromResult(core::Value());
    EXPECT_FALSE(none->isPaid());
    EXPECT_TRUE(none->statusCode().isUnset());
}

// Only the code 9000 itself says paid: a code that merely starts with it,
// which a lenient reading of its digits would take for 9000, is another
// answer, and the person is not told a payment was made.
TEST(AlixPayResult, OnlyTheCode9000ItselfSaysPaid)
{
    struct Case {
        const char* status;
        bool paid;
    };
    // Each status is spliced into the JSON text as it stands, so quoted rows are strings and bare
    // ones are numbers: both the string "9000" and the number 9000 mean paid, while 9000.0 does
    // not.
    for (const Case& c :
         {Case{R"("9000")", true}, Case{"9000", true}, Case{R"("9000abc")", false}, Case{R"(" 9000")", false},
          Case{R"("9000 ")", false}, Case{R"("+9000")", false}, Case{R"("09000")", false}, Case{R"("9000.5")", false},
          Case{"9000.5", false}, Case{"9000.0", false}, Case{R"("9000\u0000")", false}, Case{"true", false},
          Case{"[9000]", false}, Case{R"("8000")", false}, Case{R"("6001")", false}}) {
        SCOPED_TRACE(c.status);
        const auto result = core::parseJson(std::string(R"({"resultStatus":)") + c.status + "}");
        // A row that does not parse fails here and is never read as an empty result.
        ASSERT_TRUE(result);
        EXPECT_EQ(ZQAlixPayResult::fromResult(*result)->isPaid(), c.paid);
    }
}

} // namespace
