#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace web {

// The page with every start tag that would open an element deeper than
// `limit` taken out (and the end tag that would close it), its text kept,
// so that a hostile page ("<div>" a hundred thousand times, nested tables,
// piled-up formatting tags) reaches the parser no deeper than that. The
// depth is counted per element name, as a browser's tokenizer sees tags:
// comments and the text of script, style, title and textarea elements hold
// no tags; void elements, elements whose end tag may be left out (p, li,
// td...) and foreign self-closing ones ("<path/>") open nothing here. An
// end tag closes one open element of its name, if any. Pages a person
// writes lose nothing.
[[nodiscard]] std::string boundedNesting(std::string_view html, std::size_t limit);

} // namespace web
