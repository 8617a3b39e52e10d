/*
 * Splits an address into scheme, host, port, path, query and fragment, and provides percent
 * escaping. `parse` cuts pieces off the text in a fixed order: fragment, then scheme, then query,
 * then the "//" authority, and whatever is left is the path. Query items and the two unescapers
 * decode "%XX" pairs. `percentDecode` rejects malformed escapes and invalid UTF-8, while
 * `percentUnescape` keeps them as written. The three escapers differ only in which bytes they
 * keep. The two decoders match hex digits in either case, and the escapers always write upper
 * case.
 */
#include "platform/core/Url.h"

#include "platform/core/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace core {

namespace {

// These are the unreserved characters of RFC 3986: ASCII letters, digits and "-._~".
bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
           || c == '_' || c == '~';
}

void appendEscaped(std::string& out, unsigned char c)
{
    char buffer[4];
    // The buffer holds "%", two upper-case hex digits and the terminator: 0x2F becomes "%2F".
    std::snprintf(buffer, sizeof buffer, "%%%02X", c);
    out += buffer;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

Url Url::parse(std::string_view text)
{
    Url url;
    url.text = std::string(text);
    std::string_view rest = text;

    // The fragment is cut first, so a '?' or ':' after '#' stays in it: "a?b#c?d" has query "b"
    // and fragment "c?d".
    const auto hashAt = rest.find('#');
    if (hashAt != std::string_view::npos) {
        url.fragment = std::string(rest.substr(hashAt + 1));
        rest = rest.substr(0, hashAt);
    }
    const auto colon = rest.find(':');
    const auto firstSlash = rest.find('/');
    // A colon ends a scheme only before any slash. "tq:order" gives scheme "tq" and path "order",
    // while "dir/a:b" has no scheme.
    if (colon != std::string_view::npos && (firstSlash == std::string_view::npos || colon < firstSlash)) {
        url.scheme = std::string(rest.substr(0, colon));
        rest = rest.substr(colon + 1);
    }
    const auto questionAt = rest.find('?');
    if (questionAt != std::string_view::npos) {
        url.query = std::string(rest.substr(questionAt + 1));
        rest = rest.substr(0, questionAt);
    }
    if (rest.substr(0, 2) == "//") {
        rest = rest.substr(2);
        const auto slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
            authority = authority.substr(at + 1);
        }
        const auto portColon = authority.rfind(':');
        // An authority holding ']' is kept whole as the host, with no port taken from it.
        if (portColon != std::string_view::npos && authority.find(']') == std::string_view::npos) {
            // A port an int cannot hold stays 0, as a missing one does.
            const auto digits = authority.substr(portColon + 1);
            (void)std::from_chars(digits.data(), digits.data() + digits.size(), url.port);
            authority = authority.substr(0, portColon);
        }
        url.host = std::string(authority);
    }
    url.path = std::string(rest);
    return url;
}

bool Url::isWebAddress(std::string_view text)
{
    const Url url = parse(text);
    const std::string scheme = text::toLowerAscii(url.scheme);
    return (scheme == "http" || scheme == "https") && !url.host.empty();
}

bool Url::holdsUnusualCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return c == '\\' || static_cast<unsigned char>(c) <= ' ' || c == '\x7F'; });
}

std::vector<std::pair<std::string, std::string>> Url::queryItems() const
{
    std::vector<std::pair<std::string, std::string>> items;
    std::size_t start = 0;
    // An empty query gives no items, and empty parts such as the one in "a&&b" are skipped. A part
    // splits at its first '=' ("a=b=c" gives "a" and "b=c"), and a part without '=' gets an empty
    // value. A '+' stays a '+'.
    while (start <= query.size() && !query.empty()) {
        const auto amp = query.find('&', start);
        const std::string part = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        if (!part.empty()) {
            const auto eq = part.find('=');
            if (eq == std::string::npos) {
                items.emplace_back(percentUnescape(part), "");
            } else {
                items.emplace_back(percentUnescape(part.substr(0, eq)), percentUnescape(part.substr(eq + 1)));
            }
        }
        if (amp == std::string::npos) {
            break;
        }
        start = amp + 1;
    }
    return items;
}

std::string percentEscape(std::string_view text, std::string_view alsoEscape)
{
    std::string out;
    out.reserve(text.size());
    // Each byte is handled alone, so a multi-byte character escapes byte by byte: "é" becomes
    // "%C3%A9". `alsoEscape` only matters for unreserved characters, since every other byte is
    // escaped anyway.
    for (unsigned char c : text) {
        if (isUnreserved(c) && alsoEscape.find(static_cast<char>(c)) == std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

std::string escapeForUrl(std::string_view text)
{
    static constexpr std::string_view kAllowed = ":/?#[]@!$&'()*+,;=";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // An escape already written stays; a '%' that starts none is escaped itself.
        const bool writtenEscape =
            c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0;
        if (writtenEscape || isUnreserved(c) || kAllowed.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

std::string percentUnescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' with fewer than two bytes after it, or with non-hex digits, is copied as written:
        // "%zz" stays "%zz".
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::optional<std::string> percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A '%' with no byte after it reads as -1 and rejects the whole text, as "%G1" or a
        // trailing "%" does.
        const int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    // Validity is checked only after the whole text is decoded, since one character may span
    // several escapes, as "%C3%A9" does.
    if (!text::isValidUtf8(out)) {
        return std::nullopt;
    }
    return out;
}

// Unlike some form encoders, this writes a space as "%20", not '+'.
std::string formEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

} // namespace core
