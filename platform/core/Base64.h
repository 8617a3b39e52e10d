#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

[[nodiscard]] std::string base64Encode(const Data& data);
[[nodiscard]] std::string base64Encode(std::string_view bytes);
// Gives nothing when the text is not Base64.
[[nodiscard]] std::optional<Data> base64Decode(std::string_view text);

} // namespace core
