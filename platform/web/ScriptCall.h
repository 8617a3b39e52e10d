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

} // namespace web
