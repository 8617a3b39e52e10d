/*
 * Replaces the six listed character references in one left-to-right pass. Any other reference
 * stays as written.
 */
#include "platform/web/HtmlText.h"

#include <utility>

namespace web {

std::string decodeHtmlEntities(std::string_view text)
{
    static const std::pair<std::string_view, std::string_view> entities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "},
    };
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, plain] : entities) {
            if (text.substr(i, entity.size()) == entity) {
                out += plain;
                // Scanning resumes after the replaced reference, so "&amp;lt;" becomes "&lt;", not
                // "<".
                i += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += text[i++];
        }
    }
    return out;
}

} // namespace web
