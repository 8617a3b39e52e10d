#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// A host with an optional port, as a list of trusted hosts names one
// ("m.example.cn", "m.example.cn:8443", an IPv6 address in brackets:
// "[::1]:8080"), or as a web page's address reaches one. The host is kept
// in lower case, an IPv6 address with its brackets.
struct HostPort {
    std::string host;
    std::optional<int> port;

    // Reads "host" or "host:port" (a port of 1 to 65535); nothing when the
    // host is empty or holds a colon outside brackets, or the port is not
    // such a number.
    [[nodiscard]] static std::optional<HostPort> read(std::string_view text);
    // The host and port of an http or https address, the port being the
    // scheme's default (80, 443) where the address names none; nothing for
    // any other address, one whose host or port cannot be read, and one
    // holding blanks, control bytes or a backslash (a browser reads a
    // backslash as a slash, so "http://other\@maker/" goes to "other").
    [[nodiscard]] static std::optional<HostPort> ofWebPage(std::string_view url);

    // Whether a page at `place` is on this host: the same host, and the
    // same port when this one names a port.
    [[nodiscard]] bool admits(const HostPort& place) const;
};

} // namespace core
