#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

// Property lists on disk: texts, numbers, booleans, dates, data, lists and
// dictionaries, written as JSON with tagged dates and data.
[[nodiscard]] bool isPropertyListValue(const Value& value);
[[nodiscard]] std::string writePropertyList(const Value& value);
[[nodiscard]] std::optional<Value> readPropertyList(std::string_view text);

// Writes the file atomically (temporary file, then rename), readable by
// its owner only. Gives false and logs when it cannot.
[[nodiscard]] bool writeFileAtomically(const std::string& path, std::string_view contents);
// Removes the temporary files that writes of `path` left behind when the
// program ended between writing and renaming them ("<path>.tmp.<pid>").
void removeInterruptedWrites(const std::string& path);
[[nodiscard]] std::optional<std::string> readFile(const std::string& path);

} // namespace core
