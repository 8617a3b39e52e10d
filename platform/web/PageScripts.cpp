/*
 * Pulls two things out of a page's HTML with a small hand-written scanner rather than a full
 * parser: its script elements and the text a reader sees. Both passes share the helpers here:
 * names and search words are matched case-insensitively, tag names are read up to the first
 * character that is not a letter, digit or '-', and raw-text elements run from their start tag to
 * the next "</name" or to the end of the text. pageScripts jumps from one "<script" to the next.
 * readableText walks tag by tag, then folds blanks line by line.
 */
#include "platform/web/PageScripts.h"

#include "platform/core/Text.h"
#include "platform/web/HtmlText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace web {

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The attributes of the tag whose name ends at `pos`, by lower-case name,
// values decoded; `pos` ends after the tag.
std::map<std::string, std::string> readAttributes(std::string_view html, std::size_t& pos)
{
    std::map<std::string, std::string> attributes;
    while (pos < html.size()) {
        // Blanks and '/' between attributes are passed over, so the slash of "<script />" is never
        // read as a name.
        while (pos < html.size() && (isSpace(html[pos]) || html[pos] == '/')) {
            ++pos;
        }
        if (pos >= html.size() || html[pos] == '>') {
            ++pos;
            break;
        }
        const auto nameStart = pos;
        while (pos < html.size() && !isSpace(html[pos]) && html[pos] != '=' && html[pos] != '>' && html[pos] != '/') {
            ++pos;
        }
        const std::string name = core::text::toLowerAscii(html.substr(nameStart, pos - nameStart));
        while (pos < html.size() && isSpace(html[pos])) {
            ++pos;
        }
        // A name without '=' is kept with an empty value: "<script async src=a.js>" gives async ""
        // and src "a.js".
        if (pos >= html.size() || html[pos] != '=') {
            attributes[name];
            continue;
        }
        ++pos;
        while (pos < html.size() && isSpace(html[pos])) {
            ++pos;
        }
        std::string_view value;
        // A quoted value runs to the same quote, or to the end of the text when it is never
        // closed; pos then steps over that quote.
        if (pos < html.size() && (html[pos] == '"' || html[pos] == '\'')) {
            const char quote = html[pos++];
            const auto close = html.find(quote, pos);
            const auto end = close == std::string_view::npos ? html.size() : close;
            value = html.substr(pos, end - pos);
            pos = end + 1;
        } else {
            // An unquoted value ends only at a blank or '>', so in "src=a.js/>" the value is
            // "a.js/".
            const auto start = pos;
            while (pos < html.size() && !isSpace(html[pos]) && html[pos] != '>') {
                ++pos;
            }
            value = html.substr(start, pos - start);
        }
        // When a name comes twice with values, the later value replaces the earlier one.
        attributes[name] = decodeHtmlEntities(value);
    }
    return attributes;
}

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Where `what` (lower case) starts from `from` on, whatever the case; npos when it does not.
std::size_t findNoCase(std::string_view text, std::string_view what, std::size_t from)
{
    // Only the text's character is lowered, so `what` must already be lower case. `from` is
    // clamped so the start iterator never passes the end.
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                                   what.begin(), what.end(), [](char a, char b) { return lower(a) == b; });
    return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

// The lower-case name of the tag starting at `pos` (just after "<"); `pos`
// ends after the name.
std::string tagName(std::string_view html, std::size_t& pos)
{
    const auto start = pos;
    // For "<!--" or "</" the name is empty, since neither '!' nor '/' is taken.
    while (pos < html.size() && (std::isalnum(static_cast<unsigned char>(html[pos])) || html[pos] == '-')) {
        ++pos;
    }
    return core::text::toLowerAscii(html.substr(start, pos - start));
}

bool isScriptType(const std::map<std::string, std::string>& attributes)
{
    const auto type = attributes.find("type");
    // A script with no type, or with an empty or blank one, counts as script.
    if (type == attributes.end()) {
        return true;
    }
    const std::string lowered = core::text::toLowerAscii(core::text::trim(type->second));
    return lowered.empty() || lowered == "text/javascript" || lowered == "application/javascript" ||
           lowered == "text/ecmascript" || lowered == "application/ecmascript";
}

// After the start tag of a raw-text element: where its end tag starts.
std::size_t rawTextEnd(std::string_view html, std::string_view name, std::size_t from)
{
    const std::string close = "</" + std::string(name);
    // With no end tag, the element runs to the end of the text.
    const auto at = findNoCase(html, close, from);
    return at == std::string_view::npos ? html.size() : at;
}

bool isBlock(std::string_view name)
{
    static constexpr std::array<std::string_view, 20> kBlocks = {
        "p",  "div", "br", "li",    "ul",      "ol",      "h1",     "h2",     "h3",    "h4",
        "h5", "h6",  "tr", "table", "section", "article", "header", "footer", "title", "form"};
    return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

} // namespace

std::vector<PageScript> pageScripts(std::string_view html)
{
    std::vector<PageScript> scripts;
    // Each search starts from `at`, which the loop moves past the tag or the element, so the same
    // "<script" is never found twice.
    for (std::size_t at = findNoCase(html, "<script", 0); at != std::string_view::npos;
         at = findNoCase(html, "<script", at)) {
        std::size_t pos = at + 1;
        // "<scripts" or "<script-x" reads as a longer name, and the search goes on from after it.
        if (tagName(html, pos) != "script") {
            at = pos;
            continue;
        }
        const auto attributes = readAttributes(html, pos);
        const auto end = rawTextEnd(html, "script", pos);
        if (isScriptType(attributes)) {
            const auto src = attributes.find("src");
            if (src != attributes.end()) {
                // When a src is given, any text inside the element is dropped.
                scripts.push_back({core::text::trim(src->second), {}});
            } else {
                // The text is kept exactly as written, with no entities decoded.
                scripts.push_back({{}, std::string(html.substr(pos, end - pos))});
            }
        }
        // Searching again from the end tag means "<script" written inside a script's own text is
        // not taken as a new element.
        at = end;
    }
    return scripts;
}

std::string readableText(std::string_view html)
{
    // The text with a line break for each block; blanks are made one below.
    std::string raw;
    for (std::size_t pos = 0; pos < html.size();) {
        const auto open = html.find('<', pos);
        // min(open, size) takes the rest of the text when there is no further '<'.
        raw += decodeHtmlEntities(html.substr(pos, std::min(open, html.size()) - pos));
        if (open == std::string_view::npos) {
            break;
        }
        std::size_t tag = open + 1;
        const bool closing = tag < html.size() && html[tag] == '/';
        // A closing tag's name is read past the '/', so "</p>" breaks a line just as "<p>" does.
        tag += closing ? 1 : 0;
        const std::string name = tagName(html, tag);
        const auto close = html.find('>', tag);
        // A '<' that is never followed by '>' ends the scan.
        pos = close == std::string_view::npos ? html.size() : close + 1;
        // Only opening tags skip their contents, up to the '>' of their end tag; the "</title>"
        // reached that way is never looked at.
        if (!closing && (name == "script" || name == "style" || name == "title")) {
            const auto after = html.find('>', rawTextEnd(html, name, pos));
            pos = after == std::string_view::npos ? html.size() : after + 1;
            continue;
        }
        if (isBlock(name)) {
            raw += '\n';
        }
    }
    std::string text;
    std::string line;
    // Each line is trimmed, lines left empty are dropped, and the ones kept are joined by a single
    // '\n'.
    const auto endLine = [&] {
        const std::string trimmed = core::text::trim(line);
        if (!trimmed.empty()) {
            text += text.empty() ? "" : "\n";
            text += trimmed;
        }
        line.clear();
    };
    for (const char c : raw) {
        if (c == '\n') {
            endLine();
        } else if (isSpace(c)) {
            // A run of blanks, tabs included, becomes one space, and blanks at the start of a line
            // are dropped: " a \t b" gives "a b".
            if (!line.empty() && line.back() != ' ') {
                line += ' ';
            }
        } else {
            line += c;
        }
    }
    // Closes the last line, which has no '\n' after it.
    endLine();
    return text;
}

} // namespace web
