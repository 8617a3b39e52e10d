#pragma once

#include "platform/core/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The deepest nesting of lists and objects a document may have. Deeper
// documents are refused, so reading, writing and freeing a value read
// from outside stay within a bounded depth.
inline constexpr std::size_t kJsonMaxDepth = 256;

// Reads JSON text into a Value: object keys in document order, integers
// stay integers, true/false stay booleans, null becomes the null object.
// An integer beyond the 64-bit range keeps every digit it was written
// with (see Value::wideInteger). Gives nothing when the text is not one
// JSON document (with nothing after it but white space) or nests deeper
// than kJsonMaxDepth.
[[nodiscard]] std::optional<Value> parseJson(std::string_view text);

// Writes a value as JSON text. Lists and dictionaries are written in their
// order; models by their dictionary form is the caller's job (they are
// written as their description text), data as Base64, dates as seconds.
[[nodiscard]] std::string writeJson(const Value& value);

} // namespace core
