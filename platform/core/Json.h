#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

// Reads JSON text into a Value: object keys in document order, integers
// stay integers, true/false stay booleans, null becomes the null object.
// Gives nothing when the text is not JSON.
[[nodiscard]] std::optional<Value> parseJson(std::string_view text);

// Writes a value as JSON text. Lists and dictionaries are written in their
// order; models by their dictionary form is the caller's job (they are
// written as their description text), data as Base64, dates as seconds.
[[nodiscard]] std::string writeJson(const Value& value);

} // namespace core
