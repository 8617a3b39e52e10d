/*
 * Collects the answers a page declares for script calls. Each meta tag whose name attribute starts
 * with "script:" in any case gives an answer: the script name after the prefix and the content
 * attribute. The content is parsed as a script literal or, when that fails, kept as its text. Tags
 * are found in a lower-cased copy but read from the original, whose positions match because only
 * ASCII letters change.
 */
#include "platform/web/DeclaredAnswers.h"

#include "platform/core/Text.h"
#include "platform/web/HtmlText.h"
#include "platform/web/ScriptCall.h"

#include <cctype>
#include <map>

namespace web {

namespace {

constexpr std::string_view kPrefix = "script:";

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The attributes of the tag whose name ends at `pos`, by lower-case name,
// values decoded; `pos` ends after the tag.
std::map<std::string, std::string> readAttributes(std::string_view html, std::size_t& pos)
{
    // Slashes and spaces between attributes are skipped. A name without '=' gets an empty value. A
    // quoted value runs to the matching quote or the end of the text, and an unquoted one runs to
    // a space or '>'. A repeated name keeps its last value.
    std::map<std::string, std::string> attributes;
    while (pos < html.size()) {
        while (pos < html.size() && (isSpace(html[pos]) || html[pos] == '/')) {
            ++pos;
        }
        if (pos >= html.size() || html[pos] == '>') {
            // Steps past the '>', or past the end, which makes the caller's next find fail.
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
        if (pos >= html.size() || html[pos] != '=') {
            attributes[name];
            continue;
        }
        ++pos;
        while (pos < html.size() && isSpace(html[pos])) {
            ++pos;
        }
        std::string_view value;
        if (pos < html.size() && (html[pos] == '"' || html[pos] == '\'')) {
            const char quote = html[pos++];
            const auto close = html.find(quote, pos);
            const auto end = close == std::string_view::npos ? html.size() : close;
            value = html.substr(pos, end - pos);
            pos = end + 1;
        } else {
            const auto start = pos;
            while (pos < html.size() && !isSpace(html[pos]) && html[pos] != '>') {
                ++pos;
            }
            value = html.substr(start, pos - start);
        }
        attributes[name] = decodeHtmlEntities(value);
    }
    return attributes;
}

} // namespace

std::vector<DeclaredAnswer> declaredScriptAnswers(std::string_view html)
{
    std::vector<DeclaredAnswer> answers;
    const std::string lower = core::text::toLowerAscii(html);
    std::size_t pos = 0;
    while ((pos = lower.find("<meta", pos)) != std::string::npos) {
        pos += 5;
        // The character after "<meta" must end the tag name, so a tag such as "<metadata" is
        // skipped.
        if (pos < html.size() && !isSpace(html[pos]) && html[pos] != '/' && html[pos] != '>') {
            continue; // another element whose name starts with "meta"
        }
        const auto attributes = readAttributes(html, pos);
        const auto name = attributes.find("name");
        const auto content = attributes.find("content");
        if (name == attributes.end() || content == attributes.end() ||
            core::text::toLowerAscii(name->second.substr(0, kPrefix.size())) != kPrefix) {
            continue;
        }
        const std::string script = name->second.substr(kPrefix.size());
        // A name of just the prefix names no script.
        if (script.empty()) {
            continue;
        }
        auto literal = parseScriptLiteral(content->second);
        // Answers keep the page's order; a script declared twice gives two answers.
        answers.push_back({script, literal ? std::move(*literal) : core::Value(content->second)});
    }
    return answers;
}

} // namespace web
