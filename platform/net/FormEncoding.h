#pragma once

#include "platform/net/Request.h"

#include <string>
#include <vector>

namespace net {

// The application/x-www-form-urlencoded body: "name=value" pairs in order,
// joined by '&', both sides percent-escaped in UTF-8 (a space as %20).
[[nodiscard]] std::string encodeForm(const std::vector<FormField>& fields);

} // namespace net
