/*
 * Copies an HTML text while tracking how deep its elements open, and leaves out each start tag
 * that would open past `limit` along with the end tag that later closes it. Text, comments and
 * raw-text content pass through unchanged. One total depth is kept, plus two counts per lowercased
 * name: elements open and start tags dropped. An end tag first cancels a dropped start of its
 * name, or else closes a counted one.
 */
#include "platform/web/page/NestingBound.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace web {

namespace {

bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A tag name runs up to whitespace, '/' or '>'; any other character, quotes included, stays in the
// name.
bool isNameEnd(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/' || c == '>'; }

bool oneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements without content.
bool isVoid(std::string_view name)
{
    return oneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source",
                        "track", "wbr", "keygen", "basefont", "bgsound", "frame"});
}

// Elements whose end tag may be left out: the parser closes them itself.
bool closesItself(std::string_view name)
{
    return oneOf(name, {"html",     "head",   "body",     "p",       "li",    "dt",    "dd",    "rb", "rt", "rtc", "rp",
                        "optgroup", "option", "colgroup", "caption", "thead", "tbody", "tfoot", "tr", "td", "th"});
}

// Elements whose text holds no tags, up to their own end tag.
bool holdsRawText(std::string_view name)
{
    return oneOf(name, {"script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes"});
}

// Where the tag that starts at `from` ends ('>' outside quotes); npos for none.
std::size_t tagEnd(std::string_view html, std::size_t from)
{
    // A quote opens on ' or " and closes only on the same character, so in "a='>'" the quoted '>'
    // does not end the tag; an unclosed quote runs to the end and gives npos.
    char quote = 0;
    for (std::size_t i = from; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Where "</name" starts from `from` on, whatever the case; npos for none.
std::size_t endTagOf(std::string_view html, std::string_view name, std::size_t from)
{
    // Names arrive lowercased, so only the page's side is lowered: "</SCRIPT" matches "script".
    // The name is matched as a prefix of what follows "</".
    for (auto at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2)) {
        const auto rest = html.substr(at + 2);
        if (rest.size() >= name.size() &&
            std::equal(name.begin(), name.end(), rest.begin(), [](char a, char b) { return a == lower(b); })) {
            return at;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::string boundedNesting(std::string_view html, std::size_t limit)
{
    std::string out;
    out.reserve(html.size());
    // Per lowercased name: elements counted as open, and start tags left out whose end tags are
    // still to come.
    std::unordered_map<std::string, std::size_t> open;
    std::unordered_map<std::string, std::size_t> dropped;
    std::size_t depth = 0;
    std::size_t at = 0;
    while (at < html.size()) {
        const auto lt = html.find('<', at);
        if (lt == std::string_view::npos) {
            out.append(html.substr(at));
            break;
        }
        out.append(html.substr(at, lt - at));
        if (html.substr(lt, 4) == "<!--") {
            const auto end = html.find("-->", lt + 4);
            // An unclosed comment keeps the rest of the page as comment.
            const auto next = end == std::string_view::npos ? html.size() : end + 3;
            out.append(html.substr(lt, next - lt));
            at = next;
            continue;
        }
        const bool closing = lt + 1 < html.size() && html[lt + 1] == '/';
        const std::size_t nameStart = lt + (closing ? 2 : 1);
        // A "<" not followed by a letter (as in "a < b" or "</ ") is kept as text, and the scan
        // resumes just after it.
        if (nameStart >= html.size() || !isAsciiAlpha(html[nameStart])) {
            out += '<';
            at = lt + 1;
            continue;
        }
        std::size_t nameEnd = nameStart;
        std::string name;
        while (nameEnd < html.size() && !isNameEnd(html[nameEnd])) {
            name += lower(html[nameEnd++]);
        }
        const auto gt = tagEnd(html, nameEnd);
        // With no '>', the tag runs to the end of the page, and the whole rest is copied or
        // dropped with it.
        const std::size_t next = gt == std::string_view::npos ? html.size() : gt + 1;
        const auto tag = html.substr(lt, next - lt);
        at = next;
        if (closing) {
            // Dropped starts are the deepest, so an end tag of their name goes to them first and
            // is left out too; an end tag of a name with no count is still copied.
            if (auto it = dropped.find(name); it != dropped.end() && it->second > 0) {
                --it->second;
                continue;
            }
            if (auto it = open.find(name); it != open.end() && it->second > 0) {
                --it->second;
                --depth;
            }
            out.append(tag);
            continue;
        }
        out.append(tag);
        if (holdsRawText(name)) {
            // The content is copied unscanned up to "</name", which the next turn handles as an
            // ordinary end tag; raw-text elements never add to the depth.
            const auto end = endTagOf(html, name, next);
            const auto textEnd = end == std::string_view::npos ? html.size() : end;
            out.append(html.substr(next, textEnd - next));
            at = textEnd;
            continue;
        }
        const bool selfClosing = gt != std::string_view::npos && gt > lt && html[gt - 1] == '/';
        if (isVoid(name) || closesItself(name) || (selfClosing && gumbo_tag_enum(name.c_str()) == GUMBO_TAG_UNKNOWN)) {
            continue;
        }
        // With limit 2, "<div><div><div>x</div></div></div>" keeps the first two starts and
        // removes the third, already appended. It keeps "x", and the first "</div>" cancels the
        // drop, giving "<div><div>x</div></div>".
        if (depth >= limit) {
            out.resize(out.size() - tag.size());
            ++dropped[name];
            continue;
        }
        ++open[name];
        ++depth;
    }
    return out;
}

} // namespace web
