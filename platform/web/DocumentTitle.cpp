/*
 * Finds the first <title element of a page, ignoring case, and returns its text with entities
 * decoded and white space collapsed.
 */
#include "platform/web/DocumentTitle.h"

#include "platform/core/Text.h"
#include "platform/web/HtmlText.h"

#include <cctype>

namespace web {

namespace {

// A blank is written only between two non-space characters, so leading and trailing white space
// disappear.
std::string collapseSpaces(std::string_view text)
{
    std::string out;
    bool pendingSpace = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) {
            out += ' ';
            pendingSpace = false;
        }
        out += c;
    }
    return out;
}

} // namespace

std::string documentTitle(std::string_view html)
{
    const std::string lower = core::text::toLowerAscii(html);
    const auto open = lower.find("<title");
    if (open == std::string::npos) {
        return {};
    }
    const auto start = lower.find('>', open);
    if (start == std::string::npos) {
        return {};
    }
    const auto end = lower.find("</title", start);
    if (end == std::string::npos) {
        return {};
    }
    // Entities are decoded before spaces are collapsed, so an &nbsp; joins a run of blanks: "  A
    // &amp;\n B " comes out as "A & B".
    return collapseSpaces(decodeHtmlEntities(html.substr(start + 1, end - start - 1)));
}

} // namespace web
