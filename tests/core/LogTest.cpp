/*
 * Checks core::Log. redact() hides the values of named secret fields, and line() escapes control
 * bytes and hides registered secrets. answerExcerpt() redacts a long answer before shortening it,
 * and listeners hear lines while in scope. The fixture starts capture before each test and stops
 * it after, so captured() holds only that test's lines. Tests remove any secret they add right
 * after use, before any ASSERT can end the test, so it never outlives the test.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LogTest : public testing::Test {
protected:
    void SetUp() override { core::Log::startCapture(); }
    void TearDown() override { core::Log::stopCapture(); }
};

struct RedactionCase {
    const char* line;
    const char* expected;
};

// Runs the same body once for each row of the table below, with the capture fixture around each.
class Redaction : public LogTest, public testing::WithParamInterface<RedactionCase> {};

TEST_P(Redaction, HidesSecretFieldValues)
{
    EXPECT_EQ(core::Log::redact(GetParam().line), GetParam().expected);
}

// A field is matched by its whole name, so TokenCount is kept while Token is hidden. A value is
// hidden to its end, blanks and escaped quotes included, quoted or not. A value cut short is
// hidden to the end of the text, and an empty value is left as it is. Fields such as Area,
// CarPlate and ExpireTime are kept.
INSTANTIATE_TEST_SUITE_P(
    Table, Redaction,
    testing::Values(
        RedactionCase{"responseJson={\"Token\":\"a1b2c3\",\"msg\":\"ok\"}",
                      "responseJson={\"Token\":\"<redacted>\",\"msg\":\"ok\"}"},
        RedactionCase{"Token = a1b2c3;", "Token = <redacted>;"},
        RedactionCase{"Mobile=138&Signature=ABCDEF&Page=1", "Mobile=<redacted>&Signature=<redacted>&Page=1"},
        RedactionCase{"IDCard: 110101199001011234", "IDCard: <redacted>"},
        RedactionCase{"responseJson={\"InsurancerIdCard\":\"110101199001011234\",\"Identification\":\"330102198001010011\"}",
                      "responseJson={\"InsurancerIdCard\":\"<redacted>\",\"Identification\":\"<redacted>\"}"},
        RedactionCase{"CarOwnerIdCard=110101199001011234&ApplicantIdCard=330102198001010011",
                      "CarOwnerIdCard=<redacted>&ApplicantIdCard=<redacted>"},
        RedactionCase{"TokenCount = 3", "TokenCount = 3"}, // another field that only starts alike
        RedactionCase{"no secrets here", "no secrets here"},
        // Whole values, blanks included, however they are written.
        RedactionCase{"IDCard: 330106 19880315 2417", "IDCard: <redacted>"},
        RedactionCase{"{\"IDCard\":\"330106 19880315 2417\",\"msg\":\"ok\"}",
                      "{\"IDCard\":\"<redacted>\",\"msg\":\"ok\"}"},
        RedactionCase{"{\n    IDCard = 330106 19880315 2417;\n    Page = 1;\n}",
                      "{\n    IDCard = <redacted>;\n    Page = 1;\n}"},
        RedactionCase{"{\"TrueName\":\"张 \\\"小\\\" 三\",\"Sex\":\"1\"}",
                      "{\"TrueName\":\"<redacted>\",\"Sex\":\"1\"}"},
        RedactionCase{"msg=\"{\\\"Token\\\":\\\"tok 1\\\"}\"", "msg=\"{\\\"Token\\\":\\\"<redacted>\\\"}\""},
        RedactionCase{"{\"Mobile\":\"1380013", "{\"Mobile\":\"<redacted>"}, // an answer cut inside a value
        RedactionCase{"{\"Mobile\":13800138000,\"Page\":1}", "{\"Mobile\":<redacted>,\"Page\":1}"},
        // People's names, mobiles and addresses; redemption codes and payment data.
        RedactionCase{
            "{\"Address\":{\"Area\":\"浙江省杭州市西湖区\",\"Addr\":\"文三路 90号\",\"Receiver\":\"王小明\","
            "\"Mobile\":\"13800138000\"}}",
            "{\"Address\":{\"Area\":\"浙江省杭州市西湖区\",\"Addr\":\"<redacted>\",\"Receiver\":\"<redacted>\","
            "\"Mobile\":\"<redacted>\"}}"},
        RedactionCase{
            "{\"InsurancerName\":\"张三\",\"InsurancerMobile\":\"13800138000\",\"CarPlate\":\"浙A12345\"}",
            "{\"InsurancerName\":\"<redacted>\",\"InsurancerMobile\":\"<redacted>\",\"CarPlate\":\"浙A12345\"}"},
        RedactionCase{"{\"MemberID\":\"1001\",\"MemberName\":\"王 小明\",\"Gender\":\"0\"}",
                      "{\"MemberID\":\"1001\",\"MemberName\":\"<redacted>\",\"Gender\":\"0\"}"},
        RedactionCase{"MemberName=小明同学&Token=a1b2c3", "MemberName=<redacted>&Token=<redacted>"},
        RedactionCase{"{\"ExchangeCode\":\"TW8H3K2M\",\"ExpireTime\":\"2017-12-31 23:59:59\"}",
                      "{\"ExchangeCode\":\"<redacted>\",\"ExpireTime\":\"2017-12-31 23:59:59\"}"},
        RedactionCase{"{\"ExchangeCode\":\"\"}", "{\"ExchangeCode\":\"\"}"}, // nothing to hide
        RedactionCase{"{\"NotifyUrl\":\"http://pay/notify\",\"CorePayData\":\"201612140003918273\"}",
                      "{\"NotifyUrl\":\"http://pay/notify\",\"CorePayData\":\"<redacted>\"}"}));

TEST_F(LogTest, ControlCharactersAreEscapedSoALineCannotForgeAnother)
{
    core::Log::line("openURL tq://x\x1b[2J\nresponseJson={\"flag\":1}\r\x07\xc2\x9b\xff 登录");
    ASSERT_EQ(core::Log::captured().size(), 1u);
    EXPECT_EQ(core::Log::captured()[0], "openURL tq://x\\x1b[2J\\nresponseJson={\"flag\":1}\\r\\x07\\u009b\\xff 登录");
}

TEST_F(LogTest, AnAnswerShowsItsSizeAndARedactedPrefix)
{
    core::Log::addSecret("tok-13579-abcdef");
    std::string answer = "{\"flag\":1,\"data\":{\"List\":[";
    // The answer grows past 100000 bytes of repeated entries, each holding a name and the secret.
    while (answer.size() < 100000) {
        answer += "{\"TrueName\":\"张 三\",\"Note\":\"tok-13579-abcdef\"},";
    }
    answer += "{}]}}";
    const std::string shown = core::Log::answerExcerpt(answer);
    core::Log::removeSecret("tok-13579-abcdef");

    // The excerpt begins with the whole answer's byte count in brackets, then the answer's start.
    EXPECT_EQ(shown.rfind("(" + std::to_string(answer.size()) + " bytes) {\"flag\":1,", 0), 0u) << shown;
    // The excerpt stays within kAnswerPrefix plus 40 bytes, whatever the answer's length.
    EXPECT_LE(shown.size(), core::Log::kAnswerPrefix + 40);
    EXPECT_EQ(shown.find("张"), std::string::npos);
    EXPECT_EQ(shown.find("tok-1"), std::string::npos) << "no part of a secret at the cut either";

    // Cut inside the secret: the redacted text is cut, not the secret.
    const std::string secret = "tok-" + std::string(3000, '7');
    core::Log::addSecret(secret);
    const std::string cutInside = core::Log::answerExcerpt("{\"x\":\"" + secret + "\"}");
    core::Log::removeSecret(secret);
    // The secret is redacted before the cut, so not even its first bytes "tok-7" appear.
    EXPECT_EQ(cutInside.find("tok-7"), std::string::npos) << cutInside;
}

TEST_F(LogTest, RegisteredSecretNeverReachesTheLog)
{
    core::Log::addSecret("tok-98765");
    core::Log::line("session tok-98765 started");
    // The captured line was redacted when written, so removing the secret afterwards does not
    // expose it.
    core::Log::removeSecret("tok-98765");
    ASSERT_EQ(core::Log::captured().size(), 1u);
    EXPECT_EQ(core::Log::captured()[0], "session <redacted> started");
}

TEST_F(LogTest, ListenersHearRedactedLinesWhileTheyLiveAndNest)
{
    core::Log::addSecret("tok-24680");
    std::vector<std::string> outer;
    std::vector<std::string> inner;
    {
        // A Listener hears lines only for its own lifetime.
        const core::Log::Listener listening([&](const std::string& line) { outer.push_back(line); });
        core::Log::line("one tok-24680");
        {
            // While nested, both listeners hear "two"; leaving each scope detaches only that
            // listener.
            const core::Log::Listener nested([&](const std::string& line) { inner.push_back(line); });
            core::Log::line("two");
        }
        core::Log::line("three");
    }
    // With both listeners gone, "four" reaches only the capture, which makes four captured lines.
    core::Log::line("four");
    core::Log::removeSecret("tok-24680");

    EXPECT_EQ(outer, (std::vector<std::string>{"one <redacted>", "two", "three"}));
    EXPECT_EQ(inner, std::vector<std::string>{"two"});
    EXPECT_EQ(core::Log::captured().size(), 4u) << "capture goes on beside them";
}

} // namespace
