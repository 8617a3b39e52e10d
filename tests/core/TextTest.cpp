#include "platform/core/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace core::text;

// "车" is one UTF-16 unit, "😀" two (a surrogate pair), "a" one.
const std::string kMixed = "a车😀b";

TEST(Text, CountsUtf16Units)
{
    EXPECT_EQ(utf16Length(""), 0u);
    EXPECT_EQ(utf16Length("13800138000"), 11u);
    EXPECT_EQ(utf16Length(kMixed), 5u);
    EXPECT_EQ(utf16Length("京A12345"), 7u);
}

struct CutCase {
    std::size_t start;
    std::size_t length;
    const char* expected;
};

class Cuts : public testing::TestWithParam<CutCase> {};

TEST_P(Cuts, NeverSplitACharacter)
{
    const auto& c = GetParam();
    EXPECT_EQ(utf16Substring(kMixed, c.start, c.length), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Cuts,
                         testing::Values(CutCase{0, 2, "a车"}, CutCase{0, 3, "a车"}, // would split the emoji
                                         CutCase{0, 4, "a车😀"}, CutCase{3, 2, "b"}, // starts inside the emoji
                                         CutCase{2, 2, "😀"}, CutCase{0, 100, "a车😀b"}, CutCase{5, 1, ""}));

TEST(Text, PrefixCutsAtElevenUnits)
{
    EXPECT_EQ(utf16Prefix("138001380001", 11), "13800138000");
    EXPECT_EQ(utf16Prefix("一二三四五六七八九十😀", 11), "一二三四五六七八九十");
}

TEST(Text, CountsAndCutsByCharacters)
{
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount(kMixed), 4u);
    EXPECT_EQ(characterSubstring(kMixed, 0, 3), "a车😀");
    EXPECT_EQ(characterSubstring(kMixed, 2, 1), "😀");
    EXPECT_EQ(characterSubstring(kMixed, 2, 100), "😀b");
    EXPECT_EQ(characterSubstring(kMixed, 4, 1), "");
    EXPECT_EQ(characterSubstring(kMixed, 1, 0), "");
}

TEST(Text, ValidatesUtf8)
{
    EXPECT_TRUE(isValidUtf8(kMixed));
    EXPECT_FALSE(isValidUtf8("\xE8\xBD"));
    EXPECT_FALSE(isValidUtf8("\xFF"));
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));         // "/" written overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));     // a lone surrogate
    EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80")); // above U+10FFFF
    EXPECT_TRUE(isValidUtf8("\xF0\x9F\x98\x80"));  // 😀
}

TEST(Text, TellsWhereUtf8Breaks)
{
    struct Case {
        std::string text;
        std::size_t valid;
    };
    const Case cases[] = {
        {"洗车", 6},
        {"洗\xFF车", 3},
        {"ab\xE8\xBD", 2},                   // cut inside a character
        {std::string("a\xC0\xAF") + "b", 1}, // overlong
        {"车\xED\xA0\x80", 3},               // a lone surrogate
        {"\xF0\x9F\x98\x80\x80", 4},         // a byte that continues no character
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(validUtf8Length(c.text), c.valid);
        EXPECT_EQ(isValidUtf8(c.text), c.valid == c.text.size());
    }
}

TEST(Text, TellsBlanksOfAnyScriptAndControlCharacters)
{
    struct Case {
        std::string text;
        bool blank;
        bool control;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"", true, false},
        {" \t\r\n", true, true},
        {"\u3000", true, false},                   // ideographic space
        {"\u00a0\u2007\u202f", true, false},       // no-break spaces
        {"\u200b\u200d\u2060\ufeff", true, false}, // zero-width spaces, joiner, byte-order mark
        {"\u2028\u0085", true, true},              // line separator, next line (a C1 control)
        {"a\u3000", false, false},
        {"\xE3\x80", false, false},              // a cut ideographic space is no blank
        {"http://n.example/a\x7f", false, true}, // delete
        {"2016\x1b[2J", false, true},            // escape
        {"\u009b", false, true},                 // CSI
        {"8\0009"s, false, true},
        {"张三", false, false},
        {"\xC2", false, false}, // a stray lead byte is neither
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isBlank(c.text), c.blank) << escapeControls(c.text, false);
        EXPECT_EQ(hasControlCharacter(c.text), c.control) << escapeControls(c.text, false);
    }
    // A blank anywhere in a text; a cut one is none.
    const std::pair<std::string, bool> holding[] = {
        {"", false}, {"2088", false}, {"20 88", true}, {"a\u3000", true}, {"\u200b2088", true}, {"2088\xE3\x80", false},
    };
    for (const auto& [text, blank] : holding) {
        EXPECT_EQ(hasBlankCharacter(text), blank) << escapeControls(text, false);
    }
}

// A name shown with its blanks escaped cannot pass for another: every blank
// but the space shows as its code point, controls and broken bytes as
// escapeControls shows them, other text as it is.
TEST(Text, EscapesEveryBlankButTheSpaceWhereAskedTo)
{
    const std::pair<std::string, std::string> cases[] = {
        {"base_url", "base_url"},
        {"base url", "base url"},
        {"base_url\u3000", "base_url\\u3000"},
        {"base\u00a0url", "base\\u00a0url"},
        {"\u200bbase_url\ufeff", "\\u200bbase_url\\ufeff"},
        {"a\u2028b\u0085", "a\\u2028b\\u0085"},
        {"a\tb\n", "a\\tb\\n"},
        {"\x1b[2J", "\\x1b[2J"},
        {"caf\xE9", "caf\\xe9"},
        {"\xE3\x80", "\\xe3\\x80"},
        {"车险\u3001", "车险\u3001"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(escapeControlsAndBlanks(text), shown) << escapeControls(text, false);
    }
    // The escape of controls alone leaves these blanks as they are.
    EXPECT_EQ(escapeControls("a\u3000\u00a0", true), "a\u3000\u00a0");
}

struct Encoding {
    char32_t code;
    const char* bytes;
};

class Encodings : public testing::TestWithParam<Encoding> {};

TEST_P(Encodings, WriteEachCodePointInItsShortestForm)
{
    std::string out = "<";
    appendUtf8(out, GetParam().code);
    EXPECT_EQ(out, std::string("<") + GetParam().bytes);
    EXPECT_TRUE(isValidUtf8(out));
}

// Each length's first and last code point; what is no character becomes U+FFFD.
INSTANTIATE_TEST_SUITE_P(Table, Encodings,
                         testing::Values(Encoding{0x41, "A"}, Encoding{0x7F, "\x7F"}, Encoding{0x80, "\xC2\x80"},
                                         Encoding{0x7FF, "\xDF\xBF"}, Encoding{0x800, "\xE0\xA0\x80"},
                                         Encoding{0x8F66, "车"}, Encoding{0xFFFF, "\xEF\xBF\xBF"},
                                         Encoding{0x10000, "\xF0\x90\x80\x80"}, Encoding{0x1F600, "😀"},
                                         Encoding{0x10FFFF, "\xF4\x8F\xBF\xBF"}, Encoding{0xD800, "\xEF\xBF\xBD"},
                                         Encoding{0xDFFF, "\xEF\xBF\xBD"}, Encoding{0x110000, "\xEF\xBF\xBD"}));

TEST(Text, AppendsANulCodePointAsOneByte)
{
    std::string out;
    appendUtf8(out, 0);
    EXPECT_EQ(out, std::string(1, '\0'));
}

} // namespace
