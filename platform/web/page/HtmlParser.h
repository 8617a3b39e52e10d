#pragma once

#include "platform/web/shared/HtmlDocument.h"

#include <string_view>

namespace web {

// Parses a page with an HTML5 parser (Gumbo) as a browser would, from any
// bytes, given its address (for its scripts' and forms' addresses).
// Nothing in the bytes can crash it or exhaust the stack: the tree is
// walked without recursion, elements nested deeper than
// HtmlDocument::kMaxNesting are flattened before parsing (the parser's work
// grows with the square of the depth), and only the first
// HtmlDocument::kMaxBytes are read.
[[nodiscard]] HtmlDocument parseHtml(std::string_view html, std::string_view address = {});

} // namespace web
