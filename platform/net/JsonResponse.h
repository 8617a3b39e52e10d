#pragma once

#include "platform/core/Value.h"
#include "platform/net/Error.h"
#include "platform/net/TransferResult.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace net {

// The JSON reader of answers: the status first (200..299), then the content
// type (its MIME type, parameters dropped, among `acceptable`; an empty list
// takes any), then the body (any JSON value).
[[nodiscard]] std::variant<core::Value, Error> readJsonResponse(const TransferResult& answer,
                                                                const std::vector<std::string>& acceptable);

// "Text/HTML; charset=UTF-8" -> "text/html".
[[nodiscard]] std::string mimeType(std::string_view contentType);

} // namespace net
