#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace web {

// A value as it crosses between the app and a page process: the kinds a
// script value can become (unset, null, text, integer, real, boolean, and
// lists and dictionaries as their JSON text). Any other kind crosses as
// unset, as a script would see it.
class ValueCodec {
public:
    [[nodiscard]] static std::string encode(const core::Value& value);
    // Bytes that are no value (cut short, of an unknown kind, JSON that does
    // not parse) give unset.
    [[nodiscard]] static core::Value decode(std::string_view bytes);
    // The same read strictly, as the app reads what a page process sends:
    // unset, null, a text, a number or a boolean; nothing for bytes that are
    // no such value ("u" is unset), a list or a dictionary too, whose JSON
    // is not read.
    [[nodiscard]] static std::optional<core::Value> read(std::string_view bytes);
    // Whether the bytes are a list's or a dictionary's, however they go on.
    [[nodiscard]] static bool isList(std::string_view bytes);
};

} // namespace web
