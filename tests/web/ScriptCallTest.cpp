/*
 * Checks that scriptStringLiteral writes any text, including quotes, backslashes, control
 * characters, NUL, line separators and non-ASCII, as one literal the script engine reads back
 * unchanged, and that scriptCallText quotes each argument.
 */
#include "platform/web/ScriptCall.h"
#include "platform/web/page/ScriptEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::Value;

TEST(ScriptCall, WritesAnyTextAsOneStringLiteralThatReadsBackUnchanged)
{
    const std::string texts[] = {
        "",
        "abc-123_TOKEN",
        "it's",
        "a\\b\"c",
        "');alert(document.cookie);('",
        "line\nbreak\r\ttab",
        std::string("nul\0bell\a", 9),
        "sep\u2028ara\u2029tor",
        "春节 😀",
    };
    web::ScriptEngine engine;
    for (const auto& text : texts) {
        const std::string literal = web::scriptStringLiteral(text);
        const auto read = engine.evaluate(literal);
        EXPECT_EQ(read.value, Value(text)) << literal;
        EXPECT_FALSE(read.exception) << literal;
        // Text with line breaks must still give a literal with no raw CR or LF in it.
        EXPECT_EQ(literal.find_first_of("\n\r"), std::string::npos) << literal;
    }
    EXPECT_EQ(web::scriptCallText("getInfoDetail", {"(null)"}), "getInfoDetail('(null)')");
    EXPECT_EQ(web::scriptCallText("f", {"a'b", "c"}), "f('a\\'b', 'c')");
    // The quote in the argument is escaped, so evil is never called and isToken gets the whole
    // text.
    const auto called = engine.evaluate("function isToken(t) { return 'called with ' + t; }" +
                                        web::scriptCallText("isToken", {"x'); evil('"}));
    EXPECT_EQ(called.value, Value("called with x'); evil('"));
}

} // namespace
