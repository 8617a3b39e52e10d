#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// A parsed address: scheme://host:port/path?query#fragment. Addresses
// without "//" ("tq:order") keep their text after the colon as the path.
struct Url {
    std::string text;
    std::string scheme;
    std::string host;
    int port = 0;
    std::string path;
    std::string query;
    std::string fragment;

    [[nodiscard]] static Url parse(std::string_view text);
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> queryItems() const;
    // Whether the address is a web address: http or https (any case), with a host.
    [[nodiscard]] static bool isWebAddress(std::string_view text);
    // Whether the text holds a blank, a control byte or a backslash, none
    // of which an address the app takes may hold (a browser reads a
    // backslash as a slash, so "http://other\@maker/" goes to "other").
    [[nodiscard]] static bool holdsUnusualCharacter(std::string_view text);
};

// Percent-escapes every byte outside the unreserved set, and the given extra
// characters, in UTF-8.
[[nodiscard]] std::string percentEscape(std::string_view text, std::string_view alsoEscape = {});
// Escapes the characters that may not stand in an address (as a browser's
// address bar does); keeps ":/?#[]@!$&'()*+,;=", the unreserved set and the
// escapes already written ("%E8"); a '%' that starts no escape becomes "%25".
[[nodiscard]] std::string escapeForUrl(std::string_view text);
// Undoes percent escapes leniently: a '%' without two hex digits after it
// stays as written, and the bytes are not checked (form fields, queries).
[[nodiscard]] std::string percentUnescape(std::string_view text);
// Undoes percent escapes strictly, as the phone's UTF-8 percent decoding:
// nothing when the text holds a '%' without two hex digits after it, or
// when the decoded bytes are not valid UTF-8 ("%E8%BD" alone, "%FF").
[[nodiscard]] std::optional<std::string> percentDecode(std::string_view text);
// Form encoding of one value (application/x-www-form-urlencoded).
[[nodiscard]] std::string formEscape(std::string_view text);

} // namespace core
