#pragma once

#include <string>
#include <string_view>

namespace web {

// The text of a page's <title> element, with entities decoded and runs of
// white space made one blank; "" when the page has none.
[[nodiscard]] std::string documentTitle(std::string_view html);

} // namespace web
