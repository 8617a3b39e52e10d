#include "platform/core/Log.h"

#include <gtest/gtest.h>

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

} // namespace
