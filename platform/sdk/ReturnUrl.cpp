/*
 * Builds and reads the shared return-URL form. The fields are written as JSON, percent-escaped and
 * placed after "/?". Parsing reverses this and accepts only URLs with a scheme, host and query
 * whose query decodes to a JSON object.
 */
#include "platform/sdk/ReturnUrl.h"

#include "platform/core/Json.h"
#include "platform/core/Url.h"

#include <limits>

namespace sdk {

std::string ReturnUrl::build(const std::string& scheme, const std::string& host, const core::DictionaryPtr& fields)
{
    return scheme + "://" + host + "/?" + core::percentEscape(core::writeJson(core::Value(fields)));
}

std::optional<ReturnUrl::Pieces> ReturnUrl::parse(const std::string& url)
{
    const core::Url parsed = core::Url::parse(url);
    // A missing part means the URL is not of this form, and no JSON is parsed.
    if (parsed.scheme.empty() || parsed.host.empty() || parsed.query.empty()) {
        return std::nullopt;
    }
    auto json = core::parseJson(core::percentUnescape(parsed.query));
    // A query that decodes to a JSON array, number or string is refused, since callers look fields
    // up by name.
    if (!json || !json->isDictionary()) {
        return std::nullopt;
    }
    return Pieces{parsed.scheme, parsed.host, json->dictionary()};
}

std::optional<int> ReturnUrl::code(const core::Dictionary& fields, const std::string& name)
{
    const core::Value value = fields.get(name);
    // The range check runs before the cast, so an integer such as 4294967296 gives nothing instead
    // of wrapping to another int; text such as "9000" also gives nothing.
    if (value.kind() != core::Value::Kind::Integer || value.integer() < std::numeric_limits<int>::min() ||
        value.integer() > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value.integer());
}

} // namespace sdk
