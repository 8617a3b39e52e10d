/*
 * Joins form fields into one body, escaping each name and value with core::formEscape; no fields
 * give an empty body.
 */
#include "platform/net/FormEncoding.h"

#include "platform/core/Url.h"

namespace net {

std::string encodeForm(const std::vector<FormField>& fields)
{
    std::string body;
    for (const auto& field : fields) {
        if (!body.empty()) {
            body += '&';
        }
        body += core::formEscape(field.name);
        body += '=';
        body += core::formEscape(field.value);
    }
    return body;
}

} // namespace net
