#include "platform/web/ScriptCall.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using core::Value;

TEST(ScriptCall, ReadsOneCallWithLiteralArguments)
{
    struct Case {
        const char* script;
        std::optional<web::ScriptCall> call;
    };
    const Case cases[] = {
        {"getOrderID()", web::ScriptCall{"getOrderID", {}}},
        {" isToken( 'a\\'b' ) ; ", web::ScriptCall{"isToken", {Value("a'b")}}},
        {"getInfoDetail('(null)')", web::ScriptCall{"getInfoDetail", {Value("(null)")}}},
        {"shareFunc(\"{\\\"title\\\":\\\"\\u6625\\\"}\")", web::ScriptCall{"shareFunc", {Value("{\"title\":\"春\"}")}}},
        {"f(12, -1.5, true, null, undefined)",
         web::ScriptCall{"f", {Value(12), Value(-1.5), Value(true), Value::null(), Value()}}},
        {"f('\\uD83D\\uDE00', '\\x41')", web::ScriptCall{"f", {Value("😀"), Value("A")}}},
        {"document.title", std::nullopt},
        {"f(a)", std::nullopt},
        {"f('open", std::nullopt},
        {"f(1,)", std::nullopt},
        {"f(1) + 1", std::nullopt},
        {"f('\\uD83D')", std::nullopt},
        {"1f()", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(web::parseScriptCall(c.script), c.call) << c.script;
    }
}

TEST(ScriptCall, ReadsOneLiteral)
{
    EXPECT_EQ(web::parseScriptLiteral("1280"), Value(1280));
    EXPECT_EQ(web::parseScriptLiteral(" 'text' "), Value("text"));
    EXPECT_EQ(web::parseScriptLiteral("1e3"), Value(1000.0));
    EXPECT_EQ(web::parseScriptLiteral("text"), std::nullopt);
    EXPECT_EQ(web::parseScriptLiteral("1 2"), std::nullopt);
}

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
    for (const auto& text : texts) {
        const std::string literal = web::scriptStringLiteral(text);
        EXPECT_EQ(web::parseScriptLiteral(literal), Value(text)) << literal;
        EXPECT_EQ(literal.find_first_of("\n\r"), std::string::npos) << literal;
    }
    EXPECT_EQ(web::scriptCallText("getInfoDetail", {"(null)"}), "getInfoDetail('(null)')");
    EXPECT_EQ(web::scriptCallText("f", {"a'b", "c"}), "f('a\\'b', 'c')");
    EXPECT_EQ(web::parseScriptCall(web::scriptCallText("isToken", {"x'); evil('"})),
              (web::ScriptCall{"isToken", {Value("x'); evil('")}}));
}


} // namespace
