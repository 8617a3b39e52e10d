#pragma once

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
};

// Percent-escapes every byte outside the unreserved set, and the given extra
// characters, in UTF-8.
[[nodiscard]] std::string percentEscape(std::string_view text, std::string_view alsoEscape = {});
// Escapes the characters that may not stand in an address (as a browser's
// address bar does); keeps ":/?#[]@!$&'()*+,;=%" and the unreserved set.
[[nodiscard]] std::string escapeForUrl(std::string_view text);
[[nodiscard]] std::string percentUnescape(std::string_view text);
// Form encoding of one value (application/x-www-form-urlencoded).
[[nodiscard]] std::string formEscape(std::string_view text);

} // namespace core
