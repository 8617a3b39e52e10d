#pragma once

#include <string>
#include <string_view>

namespace web {

// The text with the character references a page's text and attributes
// commonly hold decoded: &amp; &lt; &gt; &quot; &#39; &nbsp;.
[[nodiscard]] std::string decodeHtmlEntities(std::string_view text);

} // namespace web
