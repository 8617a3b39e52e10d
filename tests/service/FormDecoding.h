#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fixture {

// Reads an application/x-www-form-urlencoded body into its fields, in
// order ('+' reads as a space).
[[nodiscard]] std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view body);

} // namespace fixture
