#pragma once

#include "platform/core/Url.h"

#include <string>

namespace web {

// What a web view is asked to load: the address exactly as it was written
// ("tq:order" stays "tq:order"; nothing is escaped or added).
struct UrlRequest {
    std::string url;

    [[nodiscard]] core::Url parsedUrl() const { return core::Url::parse(url); }
    friend bool operator==(const UrlRequest&, const UrlRequest&) = default;
};

} // namespace web
