/*
 * Pins down core::Value's rules: what isEmptyValue calls empty, that copies of a list refer to one
 * list, and how numbers print, compare and convert. It also checks how reals clamp to 64-bit
 * integers, how text and numbers read as single-precision prices, and how dictionaries order their
 * keys.
 */
#include "platform/core/Value.h"

#include <gtest/gtest.h>

#include <limits>
#include <cstdio>

namespace {

using core::Value;

// One row of the emptiness table: a label for failure messages, the value, and whether it must
// count as empty.
struct EmptinessCase {
    const char* label;
    Value value;
    bool empty;
};

class Emptiness : public testing::TestWithParam<EmptinessCase> {};

TEST_P(Emptiness, FollowsTheAppWideRule)
{
    EXPECT_EQ(core::isEmptyValue(GetParam().value), GetParam().empty) << GetParam().label;
}

// Only unset, null, the exact lowercase text 'nil', zero-length data and an empty list are empty.
// Near misses are not: empty text, 'NIL', 'Nil', an empty dictionary, 0, '0', false, a list
// holding a null and a single zero byte.
INSTANTIATE_TEST_SUITE_P(
    Table, Emptiness,
    testing::Values(EmptinessCase{"unset", Value(), true}, EmptinessCase{"null object", Value::null(), true},
                    EmptinessCase{"text nil", Value("nil"), true},
                    EmptinessCase{"zero-length data", Value(core::Data{}), true},
                    EmptinessCase{"empty list", Value::newList(), true},
                    EmptinessCase{"empty text", Value(""), false}, EmptinessCase{"NIL in capitals", Value("NIL"), false},
                    EmptinessCase{"Nil", Value("Nil"), false},
                    EmptinessCase{"empty dictionary", Value::newDictionary(), false},
                    EmptinessCase{"number 0", Value(0), false}, EmptinessCase{"text 0", Value("0"), false},
                    EmptinessCase{"false", Value(false), false},
                    EmptinessCase{"list holding one null", Value(core::makeList({Value::null()})), false},
                    EmptinessCase{"one byte of data", Value(core::Data{0}), false}));

TEST(Value, ListsAreSharedByReference)
{
    Value a = Value::newList();
    // b is a copy of the Value, yet appending through it shows in a, because both refer to one
    // list.
    Value b = a;
    b.list()->append(Value("x"));
    EXPECT_EQ(a.list()->size(), 1u);
    EXPECT_TRUE(a.isSameObject(b));
    // isSameObject asks for identity while == compares contents. An equal list made separately
    // therefore fails the first check and passes the second.
    EXPECT_FALSE(a.isSameObject(Value(core::makeList({Value("x")}))));
    EXPECT_EQ(a, Value(core::makeList({Value("x")})));
}

TEST(Value, NumbersRememberTheirKindAndPrintAsThePlatformDoes)
{
    EXPECT_EQ(Value(true).stringValue(), "1");
    EXPECT_EQ(Value(false).stringValue(), "0");
    EXPECT_EQ(Value(12).stringValue(), "12");
    EXPECT_EQ(Value(2.0).stringValue(), "2");
    EXPECT_EQ(Value(0.1).stringValue(), "0.1");
    EXPECT_EQ(Value(1234.5).stringValue(), "1234.5");
    EXPECT_EQ(Value(true).kind(), Value::Kind::Boolean);
    EXPECT_EQ(Value(12).kind(), Value::Kind::Integer);
    // Text reads as its leading digits: '42abc' gives 42.
    EXPECT_EQ(Value("42abc").intValue(), 42);
    // Equality compares numbers by value across kinds: the integer 1 equals the real 1.0.
    EXPECT_EQ(Value(1), Value(1.0));
}

TEST(Value, RealsBecomeIntegersSaturatedAtThe64BitLimits)
{
    // 9223372036854775808.0 is 2^63, one past INT64_MAX, so it must clamp rather than wrap. NaN
    // maps to 0, and fractions truncate toward zero: 2.9 gives 2 and -2.9 gives -2.
    const std::pair<double, std::int64_t> cases[] = {
        {1e300, INT64_MAX},
        {-1e300, INT64_MIN},
        {9223372036854775808.0, INT64_MAX},
        {-9223372036854775808.0, INT64_MIN},
        {std::numeric_limits<double>::infinity(), INT64_MAX},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {2.9, 2},
        {-2.9, -2},
    };
    for (const auto& [real, integer] : cases) {
        EXPECT_EQ(core::integerFromReal(real), integer) << real;
        EXPECT_EQ(Value(real).integer(), integer) << real;
        EXPECT_EQ(Value(real).intValue(), integer) << real;
    }
}

TEST(Value, ReadsPricesInSinglePrecisionAsThePhoneDoes)
{
    struct Reading {
        Value value;
        float expected;
    };
    // 2345678.91 has more digits than a float holds, so it rounds to 2345679. ' 88.5元/年' reads its
    // leading number, 88.5. Text starting with something other than a number, such as '¥12', reads
    // as 0.
    const Reading readings[] = {
        {Value("2345678.91"), 2345679.0F}, {Value(2345678.91), 2345679.0F}, {Value("1234.56"), 1234.56F},
        {Value(" 88.5元/年"), 88.5F},      {Value("¥12"), 0.0F},            {Value(""), 0.0F},
        {Value(7), 7.0F},                  {Value(true), 1.0F},             {Value(), 0.0F},
        {Value::null(), 0.0F},
    };
    for (const auto& reading : readings) {
        EXPECT_EQ(reading.value.floatValue(), reading.expected) << reading.value.stringValue();
    }
}

TEST(Value, SinglePrecisionArithmeticShowsWhatThePhoneShows)
{
    // A price less the 100 cut, in float as the payment amount is made.
    const float amount = Value("2345678.91").floatValue() - 100.0F;
    char shown[32];
    // 2345679 - 100 = 2345579 in float, so both printed decimals are 0 and the price's cents are
    // gone.
    std::snprintf(shown, sizeof shown, "%.2f", amount);
    EXPECT_STREQ(shown, "2345579.00");
}

TEST(Value, DictionaryKeepsInsertionOrderAndReplacesInPlace)
{
    auto d = core::makeDictionary({{"b", Value(1)}, {"a", Value(2)}});
    d->set("c", Value(3));
    // Setting 'b' again changes its value but keeps its first position, so the order stays b, a,
    // c.
    d->set("b", Value(4));
    std::vector<std::string> keys;
    for (const auto& [key, value] : *d) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(d->get("b").integer(), 4);
    // A missing key gives an unset Value, which isUnset tells apart from a stored null.
    EXPECT_TRUE(d->get("missing").isUnset());
}

} // namespace
