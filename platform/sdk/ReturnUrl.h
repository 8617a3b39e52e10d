#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

namespace sdk {

// The form of the URLs by which the payment and sharing stand-ins return to
// the app: "<scheme>://<host>/?<percent-escaped JSON object>". Each client
// names its own scheme, host and fields.
class ReturnUrl {
public:
    struct Pieces {
        std::string scheme;
        std::string host;
        core::DictionaryPtr fields;
    };

    [[nodiscard]] static std::string build(const std::string& scheme, const std::string& host,
                                           const core::DictionaryPtr& fields);
    // Gives nothing unless the URL has that form.
    [[nodiscard]] static std::optional<Pieces> parse(const std::string& url);
    // A field holding a whole number that an int holds (a result code);
    // nothing for any other value, so a code is never read as another one.
    [[nodiscard]] static std::optional<int> code(const core::Dictionary& fields, const std::string& name);
};

} // namespace sdk
