#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fixture {

// The request signature the server expects: the upper-case hex MD5 of
// prefix + name1 + value1 + name2 + value2 ... over the fields other than
// "Signature" whose value is not "nil" (an empty value adds the bare name),
// names in ascending byte order.
[[nodiscard]] std::string expectedSignature(std::string_view prefix,
                                            const std::vector<std::pair<std::string, std::string>>& fields);

// Upper-case hex MD5 of the bytes.
[[nodiscard]] std::string md5Hex(std::string_view bytes);

} // namespace fixture
