/*
 * Splits a form body on '&' into name and value pairs, kept in the order they come; each side has
 * '+' turned into a space before it is percent-unescaped.
 */
#include "tests/service/FormDecoding.h"

#include "platform/core/Url.h"

#include <algorithm>

namespace fixture {

namespace {

std::string unescape(std::string_view text)
{
    std::string plain(text);
    std::replace(plain.begin(), plain.end(), '+', ' ');
    return core::percentUnescape(plain);
}

} // namespace

std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view body)
{
    std::vector<std::pair<std::string, std::string>> fields;
    while (!body.empty()) {
        const std::size_t end = std::min(body.find('&'), body.size());
        const std::string_view pair = body.substr(0, end);
        // Drops the '&' along with the pair; for the last pair `end` equals the size, so the min
        // keeps the cut inside the body and the loop ends.
        body.remove_prefix(std::min(end + 1, body.size()));
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            fields.emplace_back(unescape(pair), "");
            continue;
        }
        fields.emplace_back(unescape(pair.substr(0, equals)), unescape(pair.substr(equals + 1)));
    }
    return fields;
}

} // namespace fixture
