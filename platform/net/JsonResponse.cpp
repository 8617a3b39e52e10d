/*
 * Checks an answer in a fixed order, so the first failing test names the error: a 404 with a JSON
 * body is a status error and is never parsed.
 */
#include "platform/net/JsonResponse.h"

#include "platform/core/Json.h"
#include "platform/core/Text.h"

#include <algorithm>

namespace net {

std::string mimeType(std::string_view contentType)
{
    // Without a ';' find gives npos and substr keeps the whole string.
    return core::text::toLowerAscii(core::text::trim(contentType.substr(0, contentType.find(';'))));
}

std::variant<core::Value, Error> readJsonResponse(const TransferResult& answer,
                                                  const std::vector<std::string>& acceptable)
{
    if (answer.status < 200 || answer.status > 299) {
        return statusError(answer.status);
    }
    if (!acceptable.empty()) {
        const std::string type = mimeType(answer.contentType);
        const bool accepted = std::any_of(acceptable.begin(), acceptable.end(),
                                          [&type](const std::string& item) { return mimeType(item) == type; });
        if (!accepted) {
            return contentTypeError(answer.contentType, answer.status);
        }
    }
    auto json = core::parseJson(answer.body);
    if (!json) {
        return notJsonError(answer.status);
    }
    return std::move(*json);
}

} // namespace net
