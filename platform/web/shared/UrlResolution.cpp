/*
 * Resolves a link against a page's address. Both texts are split into the five parts of RFC 3986,
 * the missing parts are taken from the base, dot segments are removed from the path, and the parts
 * are joined again. Both texts are cleaned first. A base with no scheme, or with neither an
 * authority nor a path from '/', leaves the reference as written. originOf stands apart: it reads
 * an address through core::Url and keeps only its scheme, host and port.
 */
#include "platform/web/shared/UrlResolution.h"

#include "platform/core/Text.h"
#include "platform/core/Url.h"

#include <optional>

namespace web {

namespace {

// The five parts of an address (RFC 3986, appendix B); a part that is
// absent differs from one that is empty.
struct Parts {
    std::optional<std::string> scheme;
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isSchemeChar(char c) { return isAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// A scheme is a letter, then letters, digits, '+', '-' or '.', before the
// first ':' that comes ahead of any '/', '?' or '#'.
std::optional<std::string> schemeOf(std::string_view text)
{
    // "tel:123" gives "tel"; "a/b:c" gives none, as '/' comes before the ':'; "1x:y" gives none,
    // as it does not start with a letter.
    const auto end = text.find_first_of(":/?#");
    if (end == std::string_view::npos || text[end] != ':' || end == 0 || !isAlpha(text[0])) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < end; ++i) {
        if (!isSchemeChar(text[i])) {
            return std::nullopt;
        }
    }
    return std::string(text.substr(0, end));
}

Parts split(std::string_view text)
{
    Parts parts;
    parts.scheme = schemeOf(text);
    if (parts.scheme) {
        // The ':' after the scheme goes too, so what is left starts at the authority or the path.
        text.remove_prefix(parts.scheme->size() + 1);
    }
    if (text.starts_with("//")) {
        text.remove_prefix(2);
        const auto end = text.find_first_of("/?#");
        parts.authority = std::string(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    }
    const auto pathEnd = text.find_first_of("?#");
    parts.path = std::string(text.substr(0, pathEnd));
    text = pathEnd == std::string_view::npos ? std::string_view{} : text.substr(pathEnd);
    if (text.starts_with('?')) {
        const auto end = text.find('#');
        // The query leaves out its '?' and stops before any '#'.
        parts.query = std::string(text.substr(1, end == std::string_view::npos ? end : end - 1));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    }
    if (text.starts_with('#')) {
        parts.fragment = std::string(text.substr(1));
    }
    return parts;
}

// Drops the last segment of `output` and the '/' before it.
void dropLastSegment(std::string& output)
{
    const auto slash = output.rfind('/');
    // With no '/' left in the output, the whole output goes.
    output.erase(slash == std::string::npos ? 0 : slash);
}

// RFC 3986, 5.2.4.
std::string removeDotSegments(std::string_view input)
{
    std::string output;
    while (!input.empty()) {
        // Each step consumes input from the front and moves at most one segment to the output:
        // "/a/b/../d.html" gives "/a", then "/a/b", then "/../" drops "/b", and "/d.html" ends it
        // as "/a/d.html".
        if (input.starts_with("../")) {
            input.remove_prefix(3);
        } else if (input.starts_with("./")) {
            input.remove_prefix(2);
        } else if (input.starts_with("/./")) {
            input.remove_prefix(2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.starts_with("/../")) {
            input.remove_prefix(3);
            dropLastSegment(output);
        } else if (input == "/..") {
            input = "/";
            dropLastSegment(output);
        } else if (input == "." || input == "..") {
            input = {};
        } else {
            // A plain segment, its leading '/' included, up to the next '/'.
            const auto next = input.find('/', 1);
            output += input.substr(0, next);
            input = next == std::string_view::npos ? std::string_view{} : input.substr(next);
        }
    }
    return output;
}

// RFC 3986, 5.2.3.
std::string merge(const Parts& base, const std::string& path)
{
    if (base.authority && base.path.empty()) {
        return "/" + path;
    }
    const auto slash = base.path.rfind('/');
    return slash == std::string::npos ? path : base.path.substr(0, slash + 1) + path;
}

// RFC 3986, 5.3.
std::string join(const Parts& parts)
{
    std::string text;
    if (parts.scheme) {
        text += *parts.scheme + ":";
    }
    if (parts.authority) {
        text += "//" + *parts.authority;
    }
    text += parts.path;
    if (parts.query) {
        text += "?" + *parts.query;
    }
    if (parts.fragment) {
        text += "#" + *parts.fragment;
    }
    return text;
}

// Every byte up to the space counts, NUL and other control bytes too; the unsigned cast keeps
// UTF-8 bytes above 0x7F from counting.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string cleaned(std::string_view text)
{
    while (!text.empty() && isBlankOrControl(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlankOrControl(text.back())) {
        text.remove_suffix(1);
    }
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Inner tabs and line breaks go, other blanks stay: " a\tb c " becomes "ab c".
        if (c != '\t' && c != '\n' && c != '\r') {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string resolveUrl(std::string_view base, std::string_view reference)
{
    const std::string written = cleaned(reference);
    Parts ref = split(written);
    // A reference with its own scheme and no authority ("tq:order") comes back exactly as cleaned;
    // with an authority, only its path changes.
    if (ref.scheme) {
        if (!ref.authority) {
            return written;
        }
        ref.path = removeDotSegments(ref.path);
        return join(ref);
    }
    const Parts from = split(cleaned(base));
    if (!from.scheme || (!from.authority && !from.path.starts_with('/'))) {
        return written;
    }
    Parts target;
    target.scheme = from.scheme;
    // The fragment always comes from the reference, never from the base.
    target.fragment = ref.fragment;
    if (ref.authority) {
        target.authority = ref.authority;
        target.path = removeDotSegments(ref.path);
        target.query = ref.query;
        return join(target);
    }
    target.authority = from.authority;
    // A reference of only a query or a fragment ("?page=2", "#top") keeps the base's path, and the
    // base's query too unless it brings its own.
    if (ref.path.empty()) {
        target.path = from.path;
        target.query = ref.query ? ref.query : from.query;
        return join(target);
    }
    target.path = removeDotSegments(ref.path.starts_with('/') ? ref.path : merge(from, ref.path));
    target.query = ref.query;
    return join(target);
}

std::string originOf(std::string_view address)
{
    const auto url = core::Url::parse(std::string(address));
    const auto scheme = core::text::toLowerAscii(url.scheme);
    if ((scheme != "http" && scheme != "https") || url.host.empty()) {
        return {};
    }
    // A port of 0 counts as none given, so the default is written out: an https address gets 443
    // and an http one 80. Lower-casing the scheme and host makes two spellings of one site give
    // one origin.
    const int port = url.port != 0 ? url.port : (scheme == "https" ? 443 : 80);
    return scheme + "://" + core::text::toLowerAscii(url.host) + ":" + std::to_string(port);
}

} // namespace web
