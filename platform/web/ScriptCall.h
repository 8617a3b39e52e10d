#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// A script that is one call of a global function with literal arguments,
// the shape of every script the app runs in its pages and of every call a
// page makes: "isToken('abc')", "getOrderID()", "showShopGood(12);".
struct ScriptCall {
    std::string name;
    std::vector<core::Value> args;

    friend bool operator==(const ScriptCall&, const ScriptCall&) = default;
};

// The call the script makes; nothing when it is anything else (an
// expression, a statement, an argument that is not a literal).
[[nodiscard]] std::optional<ScriptCall> parseScriptCall(std::string_view script);

// One literal, as a script value: 'text' or "text" (with the script's
// backslash escapes) gives a text, 12 an integer, -1.5 or 1e3 a real, true
// and false a boolean, null the null object, undefined an unset value.
// Nothing when the text is not exactly one literal.
[[nodiscard]] std::optional<core::Value> parseScriptLiteral(std::string_view text);

// The text as a script string literal in single quotes, whatever it holds:
// quotes, backslashes, line ends, other control characters and the two
// line separators U+2028 and U+2029 are escaped, so the text can never end
// the literal or the script early. parseScriptLiteral reads it back.
[[nodiscard]] std::string scriptStringLiteral(std::string_view text);

// The script calling the global function with text arguments, each written
// as a script string literal: scriptCallText("isApp", {"1"}) is "isApp('1')".
[[nodiscard]] std::string scriptCallText(std::string_view name, const std::vector<std::string>& args);

} // namespace web
