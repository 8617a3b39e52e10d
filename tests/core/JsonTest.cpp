/*
 * Checks core::parseJson and writeJson. Objects keep their keys in written order and integers stay
 * apart from reals. Text written back matches the input exactly. Anything after the document, or
 * nesting beyond kJsonMaxDepth, is refused. Integers too wide for 64 bits keep all their digits.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>

namespace {

using core::Value;

TEST(Json, KeepsKeyOrderAndNumberKinds)
{
    // The keys "z", "a", "m" are out of alphabetical order, so the order check below passes only
    // if written order is kept.
    auto value = core::parseJson(R"({"z":1,"a":2.5,"m":true,"n":null,"t":"途沃","l":[1,"x",false]})");
    ASSERT_TRUE(value && value->isDictionary());
    const auto& d = *value->dictionary();
    std::vector<std::string> keys;
    for (const auto& [key, item] : d) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "n", "t", "l"}));
    // 1 is an Integer and 2.5 a Real, judged by how each number is written.
    EXPECT_EQ(d.get("z").kind(), Value::Kind::Integer);
    EXPECT_EQ(d.get("a").kind(), Value::Kind::Real);
    EXPECT_EQ(d.get("m").kind(), Value::Kind::Boolean);
    EXPECT_TRUE(d.get("n").isNull());
    EXPECT_EQ(d.get("t").text(), "途沃");
    EXPECT_EQ(d.get("l").list()->at(2).kind(), Value::Kind::Boolean);
}

TEST(Json, RoundTripsTextExactly)
{
    const std::string text = R"({"b":[{"x":1,"y":-2.25}],"a":"line\nbreak \"quoted\" \\ 车险","c":false,"d":null,"e":12345678901234})";
    auto value = core::parseJson(text);
    ASSERT_TRUE(value);
    // Exact equality also checks escapes, spacing, key order and a 14-digit integer written back
    // unchanged.
    EXPECT_EQ(core::writeJson(*value), text);
}

TEST(Json, RejectsWhatIsNotJson)
{
    for (const char* text : {"", "<html>", "{\"a\":}", "{\"a\":1} trailing", "[1,2"}) {
        EXPECT_FALSE(core::parseJson(text)) << text;
    }
}

TEST(Json, RefusesAnythingAfterTheDocumentEvenBehindANulByte)
{
    const std::string document = R"({"flag":1,"msg":"","data":{}})";
    // A NUL byte does not end the text: bytes past it are still seen and refused, and a raw NUL
    // inside a string is refused as well.
    for (const std::string& text : {document + std::string(1, '\0') + "junk", document + std::string(1, '\0'),
                                    std::string(R"({"a":")") + std::string(1, '\0') + "\"}", document + " x"}) {
        EXPECT_FALSE(core::parseJson(text)) << text.size();
    }
    // Trailing whitespace alone is allowed.
    EXPECT_TRUE(core::parseJson(document + " \r\n\t"));
}

// Depth 2 gives "[[]]".
std::string nestedLists(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Json, NestingIsBounded)
{
    // Exactly kJsonMaxDepth levels parse and write back; one more level is refused.
    const auto deepest = core::parseJson(nestedLists(core::kJsonMaxDepth));
    ASSERT_TRUE(deepest);
    EXPECT_EQ(core::writeJson(*deepest), nestedLists(core::kJsonMaxDepth));
    EXPECT_FALSE(core::parseJson(nestedLists(core::kJsonMaxDepth + 1)));
    EXPECT_FALSE(core::parseJson(nestedLists(100000)));
    // Unclosed brackets, and 50000 nested objects below, are refused too.
    EXPECT_FALSE(core::parseJson(std::string(100000, '[')));
    std::string objects;
    for (std::size_t i = 0; i < 50000; ++i) {
        objects += R"({"a":)";
    }
    EXPECT_FALSE(core::parseJson(objects + "1" + std::string(50000, '}')));
}

struct NumberCase {
    const char* written;
    Value::Kind kind;
    const char* text; // the text form, which a mapped answer field holds
};

TEST(Json, IntegersKeepEveryDigitAtAnyWidth)
{
    // INT64_MAX and INT64_MIN stay Integer. One past either becomes Real yet keeps every digit in
    // its text and when written. 1e300 is written from its value as 1e+300.
    const NumberCase cases[] = {
        {"9223372036854775807", Value::Kind::Integer, "9223372036854775807"},
        {"-9223372036854775808", Value::Kind::Integer, "-9223372036854775808"},
        {"9223372036854775808", Value::Kind::Real, "9223372036854775808"},
        {"18446744073709551615", Value::Kind::Real, "18446744073709551615"},
        {"-9223372036854775809", Value::Kind::Real, "-9223372036854775809"},
        {"123456789012345678901234567890", Value::Kind::Real, "123456789012345678901234567890"},
        {"1e300", Value::Kind::Real, "1e+300"},
        {"2.5", Value::Kind::Real, "2.5"},
    };
    for (const auto& c : cases) {
        const std::string document = std::string("[") + c.written + "]";
        const auto value = core::parseJson(document);
        ASSERT_TRUE(value) << c.written;
        const Value& number = value->list()->at(0);
        EXPECT_EQ(number.kind(), c.kind) << c.written;
        EXPECT_EQ(number.stringValue(), c.text) << c.written;
        EXPECT_EQ(core::writeJson(*value), "[" + std::string(c.text) + "]") << c.written;
    }
    const auto wide = core::parseJson("[18446744073709551615,18446744073709551614]");
    // integer() of 18446744073709551615 gives INT64_MAX, yet the value still differs from
    // 18446744073709551614, so equality compares more than that integer.
    EXPECT_EQ(wide->list()->at(0).integer(), INT64_MAX);
    EXPECT_FALSE(wide->list()->at(0) == wide->list()->at(1));
    // Equal digits read twice are one number, and a copy keeps them.
    const Value again = core::parseJson("[18446744073709551615]")->list()->at(0);
    // A copy keeps the digits, and equal digits from separate parses compare equal.
    const Value copy = again;
    EXPECT_TRUE(wide->list()->at(0) == copy);
    EXPECT_EQ(copy.stringValue(), "18446744073709551615");
}

TEST(Json, AcceptsAnyTopLevelValue)
{
    EXPECT_EQ(core::parseJson("[1,2]")->list()->size(), 2u);
    EXPECT_EQ(core::parseJson("\"x\"")->text(), "x");
    EXPECT_EQ(core::parseJson("7")->integer(), 7);
}

} // namespace
