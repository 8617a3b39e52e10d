// Texts printed on the terminal: nothing in them can act on the terminal.

#include "app/TerminalText.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalTextTest, ControlCharactersAndBrokenBytesShowAsEscapes)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"登录 ok", "登录 ok"},
        {"two\nlines", "two\nlines"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},            // ESC: a control sequence
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},       // retitling, ended by BEL
        {"over\rwritten\ttab", "over\\rwritten\\ttab"},
        {"del\x7f", "del\\x7f"},
        {"\xc2\x9b" "31m", "\\u009b31m"},                 // the one-character CSI of C1
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},                 // U+00A0 is no control
        {"\xff\xfe", "\\xff\\xfe"},                       // not UTF-8
        {"\xc0\xaf", "\\xc0\\xaf"},                       // an overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},              // a surrogate
        {"cut \xe7\x99", "cut \\xe7\\x99"},               // a character cut short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(terminal_text::escaped(c.text), c.shown) << c.text;
    }
    EXPECT_EQ(terminal_text::escaped(std::string_view("a\0b", 3)), "a\\x00b");
}

TEST(TerminalTextTest, AShortenedTextIsCutBeforeACharacter)
{
    EXPECT_EQ(terminal_text::shortened("short", 10), "short");
    EXPECT_EQ(terminal_text::shortened("0123456789abc", 10), "0123456789…");
    // "登录页面" is four characters of three bytes each: 7 bytes keep two.
    EXPECT_EQ(terminal_text::shortened("登录页面", 7), "登录…");
    EXPECT_EQ(terminal_text::shortened(std::string(1 << 20, 'x'), 40).size(), 40 + std::string("…").size());
}

} // namespace
