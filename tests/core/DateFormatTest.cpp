/*
 * Checks core::DateFormat. Pattern text formats an instant in Shanghai time unless a zone is
 * named, quoted text is copied as written, parse() reverses format(), and extreme inputs still
 * give text.
 */
#include "platform/core/DateFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// 2026-12-14 00:30:05 UTC is 08:30:05 in Shanghai.
constexpr double kInstant = 1797208205;

TEST(DateFormat, FormatsInShanghaiTimeByDefault)
{
    EXPECT_EQ(core::DateFormat("yyyy-MM-dd HH:mm:ss").format({kInstant}), "2026-12-14 08:30:05");
    EXPECT_EQ(core::DateFormat("yyyy-MM-dd HH:mm:ss", "UTC").format({kInstant}), "2026-12-14 00:30:05");
    EXPECT_EQ(core::DateFormat("MM月dd日 HH:mm").format({kInstant}), "12月14日 08:30");
    EXPECT_EQ(core::DateFormat("yyyy'年'M'月'd'日'").format({kInstant}), "2026年12月14日");
}

TEST(DateFormat, ParsesWhatItFormats)
{
    const core::DateFormat format("yyyy-MM-dd HH:mm:ss");
    const auto parsed = format.parse("2026-12-14 08:30:05");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->seconds, kInstant);
    // Month 13 is refused rather than carried into the next year.
    EXPECT_FALSE(format.parse("2026-13-14 08:30:05"));
    EXPECT_FALSE(format.parse("yesterday"));
}

TEST(DateFormat, DatesFarOutOfRangeFormatWithoutFault)
{
    const core::DateFormat format("yyyy-MM-dd");
    // Values past any calendar year and NaN; the test asks only for non-empty output.
    for (const double seconds : {1e300, -1e300, 9.3e18, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(format.format({seconds}).empty()) << seconds;
    }
}

} // namespace
