/*
 * Reads host-and-port pairs from list entries and from web addresses, and compares them. ofWebPage
 * cuts an http or https address down to its authority and hands it to read, which splits host from
 * port and checks the port with readPort. admits then matches a page's pair against a listed one.
 */
#include "platform/core/HostPort.h"

#include "platform/core/Text.h"
#include "platform/core/Url.h"

#include <algorithm>
#include <charconv>

namespace core {

namespace {

std::optional<int> readPort(std::string_view digits)
{
    // Five digits at most keeps from_chars within an int, and leading zeros pass: "08080" gives
    // 8080, while "0" and "70000" fail the range check below.
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int port = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (port < 1 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

} // namespace

std::optional<HostPort> HostPort::read(std::string_view text)
{
    std::size_t hostEnd = 0;
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        // A close at 1 is "[]", an empty bracketed host; the host keeps its brackets.
        if (close == std::string_view::npos || close == 1) {
            return std::nullopt;
        }
        hostEnd = close + 1;
    } else {
        // find gives npos when there is no colon, and min turns that into the whole text.
        hostEnd = std::min(text.find(':'), text.size());
        if (hostEnd == 0 || text.substr(0, hostEnd).find_first_of("[]") != std::string_view::npos) {
            return std::nullopt;
        }
    }
    HostPort place{text::toLowerAscii(std::string(text.substr(0, hostEnd))), std::nullopt};
    const std::string_view rest = text.substr(hostEnd);
    if (rest.empty()) {
        return place;
    }
    if (rest[0] != ':') {
        return std::nullopt;
    }
    place.port = readPort(rest.substr(1));
    if (!place.port) {
        return std::nullopt;
    }
    return place;
}

std::optional<HostPort> HostPort::ofWebPage(std::string_view url)
{
    const auto colon = url.find(':');
    if (Url::holdsUnusualCharacter(url) || colon == std::string_view::npos || url.substr(colon + 1, 2) != "//") {
        return std::nullopt;
    }
    const std::string scheme = text::toLowerAscii(std::string(url.substr(0, colon)));
    if (scheme != "http" && scheme != "https") {
        return std::nullopt;
    }
    std::string_view authority = url.substr(colon + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    auto place = read(authority);
    if (place && !place->port) {
        place->port = scheme == "https" ? 443 : 80;
    }
    return place;
}

bool HostPort::admits(const HostPort& place) const { return host == place.host && (!port || port == place.port); }

} // namespace core
