#pragma once

#include "platform/core/Value.h"

#include <cstddef>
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
// The most names setAside tries for one file.
inline constexpr int kSetAsideNames = 100;
// Moves the file at `path` (of any kind, unread) to the first of
// "<path>.damaged", "<path>.damaged.1", ... "<path>.damaged.99" that no file
// holds, replacing nothing; the name it took (without its folder), or
// nothing with why in `why` when it could not be moved.
[[nodiscard]] std::optional<std::string> setAside(const std::string& path, std::string& why);
// Removes the temporary files that writes of `path` left behind when the
// program ended between writing and renaming them ("<path>.tmp.<pid>").
void removeInterruptedWrites(const std::string& path);
// The most a stored property list may hold; a larger file is not read.
inline constexpr std::size_t kPropertyListFileLimit = std::size_t{8} << 20;
// The bytes of a stored file: a regular file of at most
// kPropertyListFileLimit bytes (core::BoundedFile). Nothing when there is no
// such file, or when it is refused unread, why then in `refusal` (left
// empty for a missing file).
[[nodiscard]] std::optional<std::string> readFile(const std::string& path, std::string* refusal = nullptr);

} // namespace core
