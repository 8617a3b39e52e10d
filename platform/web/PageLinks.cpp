/*
 * Finds the links of an HTML text by scanning the characters directly, without building a document
 * tree. pageLinks finds each "<a" that is followed by a space. hrefOf reads the quoted address
 * from inside that tag, anchorEnd finds the closing end tag, and shownText strips the tags from
 * what lies between them. Both the text and the address then go through decodeHtmlEntities. Every
 * search ignores case through findNoCase, so the pattern it is given must already be lower case.
 */
#include "platform/web/PageLinks.h"

#include "platform/web/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace web {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Where `what` (lower case) starts in the text from `from` on, whatever
// the case; npos when it does not.
std::size_t findNoCase(std::string_view text, std::string_view what, std::size_t from)
{
    // The min keeps the start iterator inside the text: a `from` past the end searches an empty
    // range and gives npos.
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                                   what.begin(), what.end(), [](char a, char b) { return lower(a) == b; });
    return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

// The quoted value of the tag's href attribute, or nothing.
std::optional<std::string_view> hrefOf(std::string_view tag)
{
    for (std::size_t at = findNoCase(tag, "href", 0); at != std::string_view::npos;
         at = findNoCase(tag, "href", at + 4)) {
        // The name must follow whitespace, so "data-href" or "xhref" is skipped. The check on 0
        // keeps tag[at - 1] in range.
        if (at == 0 || !isSpace(tag[at - 1])) {
            continue;
        }
        std::size_t i = at + 4;
        while (i < tag.size() && isSpace(tag[i])) {
            ++i;
        }
        if (i >= tag.size() || tag[i] != '=') {
            continue;
        }
        ++i;
        while (i < tag.size() && isSpace(tag[i])) {
            ++i;
        }
        // A value without quotes is passed over, and the search goes on for a later href.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) {
            continue;
        }
        // The value closes only at the same quote that opened it, so href="it's" gives it's.
        const auto close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) {
            // An unclosed quote ends the search rather than trying a later href.
            return std::nullopt;
        }
        return tag.substr(i + 1, close - i - 1);
    }
    return std::nullopt;
}

// Where the anchor's end tag ("</a>", "</A >") starts from `from` on, or npos.
std::size_t anchorEnd(std::string_view html, std::size_t from)
{
    for (std::size_t at = findNoCase(html, "</a", from); at != std::string_view::npos;
         at = findNoCase(html, "</a", at + 3)) {
        std::size_t i = at + 3;
        while (i < html.size() && isSpace(html[i])) {
            ++i;
        }
        // Only spaces may come between "</a" and '>', so "</abbr>" is passed over and the search
        // goes on after it.
        if (i < html.size() && html[i] == '>') {
            return at;
        }
    }
    return std::string_view::npos;
}

// The text without its tags and without the spaces at its ends.
std::string shownText(std::string_view html)
{
    std::string text;
    bool inTag = false;
    for (const char c : html) {
        if (c == '<' || c == '>') {
            // A '>' ends a tag even outside one and is dropped, so "a > b" gives "a  b".
            inTag = c == '<';
            continue;
        }
        if (!inTag) {
            text += c;
        }
    }
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    // On all-space text, first reaches the end and last the beginning, so an empty string comes
    // back.
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

std::vector<PageLink> pageLinks(std::string_view html)
{
    std::vector<PageLink> links;
    for (std::size_t at = findNoCase(html, "<a", 0); at != std::string_view::npos; at = findNoCase(html, "<a", at + 2)) {
        // Whitespace must follow "<a", so "<abbr" and "<a>" are skipped. An anchor with no
        // attributes has no href anyway.
        if (at + 2 >= html.size() || !isSpace(html[at + 2])) {
            continue;
        }
        const auto tagEnd = html.find('>', at);
        if (tagEnd == std::string_view::npos) {
            break;
        }
        // The tag text starts at the space after "<a", which lets hrefOf's whitespace check accept
        // the first attribute.
        const auto href = hrefOf(html.substr(at + 2, tagEnd - at - 2));
        const auto end = anchorEnd(html, tagEnd + 1);
        // An anchor with no end tag stops the scan, and the links found before it are kept.
        if (end == std::string_view::npos) {
            break;
        }
        if (href) {
            links.push_back({decodeHtmlEntities(shownText(html.substr(tagEnd + 1, end - tagEnd - 1))),
                             decodeHtmlEntities(*href)});
        }
        // The scan resumes at the end tag, so an "<a" inside this anchor's text is not read as a
        // link of its own.
        at = end;
    }
    return links;
}

} // namespace web
