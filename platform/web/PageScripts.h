#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

// One <script> element of a page: its address (src) as written, or its
// text when it has none.
struct PageScript {
    std::string src;
    std::string text;

    friend bool operator==(const PageScript&, const PageScript&) = default;
};

// The page's script elements in document order, those of a type that is
// not a script left out ("text/template", "application/json", modules).
[[nodiscard]] std::vector<PageScript> pageScripts(std::string_view html);

// The text a person reads on the page: scripts, styles and tags left out,
// character references decoded, a line per block (paragraph, heading, list
// item, line break), blanks within a line made one.
[[nodiscard]] std::string readableText(std::string_view html);

} // namespace web
