/*
 * Derives plain text and links from a document's stored blocks and controls, building each result
 * anew on every call.
 */
#include "platform/web/shared/HtmlDocument.h"

namespace web {

std::string TextBlock::text() const
{
    std::string text;
    for (const auto& span : spans) {
        text += span.text;
    }
    return text;
}

std::string HtmlDocument::text() const
{
    std::string text;
    for (const auto& block : blocks_) {
        // The newline waits for text: blocks "a" and "b" give "a\nb", but empty leading blocks add
        // no blank line.
        text += (text.empty() ? "" : "\n") + block.text();
    }
    return text;
}

std::vector<PageLink> HtmlDocument::links() const
{
    std::vector<PageLink> links;
    for (const auto& control : controls_) {
        if (control.kind == PageControl::Kind::Link) {
            links.push_back({control.text, control.href});
        }
    }
    return links;
}

} // namespace web
