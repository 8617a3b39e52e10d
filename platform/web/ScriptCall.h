#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

// The text as a script string literal in single quotes, whatever it holds:
// quotes, backslashes, line ends, other control characters and the two
// line separators U+2028 and U+2029 are escaped, so the text can never end
// the literal or the script early: the script reads back the text unchanged.
[[nodiscard]] std::string scriptStringLiteral(std::string_view text);

// The script calling the global function with text arguments, each written
// as a script string literal: scriptCallText("isApp", {"1"}) is "isApp('1')".
[[nodiscard]] std::string scriptCallText(std::string_view name, const std::vector<std::string>& args);

} // namespace web
