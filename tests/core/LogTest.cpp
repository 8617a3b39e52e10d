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

class Redaction : public LogTest, public testing::WithParamInterface<RedactionCase> {};

TEST_P(Redaction, HidesSecretFieldValues)
{
    EXPECT_EQ(core::Log::redact(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Redaction,
    testing::Values(
        RedactionCase{"responseJson={\"Token\":\"a1b2c3\",\"msg\":\"ok\"}",
                      "responseJson={\"Token\":\"<redacted>\",\"msg\":\"ok\"}"},
        RedactionCase{"Token = a1b2c3;", "Token = <redacted>;"},
        RedactionCase{"Mobile=138&Signature=ABCDEF&Page=1", "Mobile=138&Signature=<redacted>&Page=1"},
        RedactionCase{"IDCard: 110101199001011234", "IDCard: <redacted>"},
        RedactionCase{"responseJson={\"InsurancerIdCard\":\"110101199001011234\",\"Identification\":\"330102198001010011\"}",
                      "responseJson={\"InsurancerIdCard\":\"<redacted>\",\"Identification\":\"<redacted>\"}"},
        RedactionCase{"CarOwnerIdCard=110101199001011234&ApplicantIdCard=330102198001010011",
                      "CarOwnerIdCard=<redacted>&ApplicantIdCard=<redacted>"},
        RedactionCase{"TokenCount = 3", "TokenCount = 3"}, // another field that only starts alike
        RedactionCase{"no secrets here", "no secrets here"}));

TEST_F(LogTest, RegisteredSecretNeverReachesTheLog)
{
    core::Log::addSecret("tok-98765");
    core::Log::line("session tok-98765 started");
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
        const core::Log::Listener listening([&](const std::string& line) { outer.push_back(line); });
        core::Log::line("one tok-24680");
        {
            const core::Log::Listener nested([&](const std::string& line) { inner.push_back(line); });
            core::Log::line("two");
        }
        core::Log::line("three");
    }
    core::Log::line("four");
    core::Log::removeSecret("tok-24680");

    EXPECT_EQ(outer, (std::vector<std::string>{"one <redacted>", "two", "three"}));
    EXPECT_EQ(inner, std::vector<std::string>{"two"});
    EXPECT_EQ(core::Log::captured().size(), 4u) << "capture goes on beside them";
}

} // namespace
