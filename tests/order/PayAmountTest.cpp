// Reading an amount to pay from the text an order gives: exactly, to the
// cent, written back with two decimals; anything that is not a plain
// amount above zero with at most two decimals is no amount.

#include "order/ZQPayAmount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(PayAmountTest, APlainAmountReadsToTheCentAndWritesTwoDecimals)
{
    struct Case {
        std::string text;
        std::int64_t cents;
        const char* written;
    };
    for (const Case& c :
         {Case{"88", 8800, "88.00"}, Case{"88.5", 8850, "88.50"}, Case{"88.05", 8805, "88.05"}, Case{"0.01", 1, "0.01"},
          Case{"0.1", 10, "0.10"}, Case{"00088", 8800, "88.00"}, Case{"0088.50", 8850, "88.50"},
          Case{"16777217", 1677721700, "16777217.00"}, Case{"16777217.01", 1677721701, "16777217.01"},
          Case{"92233720368547758.07", INT64_MAX, "92233720368547758.07"}}) {
        SCOPED_TRACE(c.text);
        const auto amount = ZQPayAmount::read(c.text);
        ASSERT_TRUE(amount);
        EXPECT_EQ(amount->cents(), c.cents);
        EXPECT_EQ(amount->text(), c.written);
    }
}

TEST(PayAmountTest, AnythingButAPlainAmountAboveZeroWithTwoDecimalsAtMostIsNoAmount)
{
    // Zero, more than two decimals, a point without digits on one side, too many cents.
    for (const char* text : {"", "0", "0.0", "0.00", "000", "88.999", "0.001", "88.001", ".5", "88.", ".",
                             "92233720368547758.08", "100000000000000000000000000000000000000000"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ZQPayAmount::read(text));
    }
    // Anything but digits and one point.
    for (const char* text : {"-5", "+5", " 88", "88 ", "8 8", "88,00", "1e3", "inf", "nan", "0x10", "88.5.0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ZQPayAmount::read(text));
    }
    EXPECT_FALSE(ZQPayAmount::read("８８"));
    EXPECT_FALSE(ZQPayAmount::read("¥88"));
    // A zero byte ends no amount early.
    using namespace std::string_literals;
    EXPECT_FALSE(ZQPayAmount::read("88\0"s));
    EXPECT_FALSE(ZQPayAmount::read("8\0009"s));
}

} // namespace
