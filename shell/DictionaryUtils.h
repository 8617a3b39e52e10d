#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <string_view>

// Reading answer dictionaries without surprises: a value of another kind
// than asked for reads as nothing (or 0).
namespace DictionaryUtils {

[[nodiscard]] core::Value stringForKey(const core::Dictionary& dictionary, std::string_view key);
[[nodiscard]] core::ListPtr arrayForKey(const core::Dictionary& dictionary, std::string_view key);
[[nodiscard]] core::DictionaryPtr dictionaryForKey(const core::Dictionary& dictionary, std::string_view key);
[[nodiscard]] std::int64_t integerForKey(const core::Dictionary& dictionary, std::string_view key);
[[nodiscard]] float floatForKey(const core::Dictionary& dictionary, std::string_view key);
[[nodiscard]] double doubleForKey(const core::Dictionary& dictionary, std::string_view key);

} // namespace DictionaryUtils
