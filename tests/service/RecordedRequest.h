#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fixture {

struct RecordedItem {
    std::string name;
    std::string fileName; // empty for a text part
    std::string contentType;
    std::string bytes;
};

// One request as the service saw it.
struct RecordedRequest {
    std::string method;
    std::string path;        // without the leading '/', e.g. "safe/index/version"
    std::string contentType;
    std::string body;        // the raw body (empty for multipart)
    // URL-encoded form fields in the order sent; for multipart, its text parts.
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<RecordedItem> parts; // multipart parts in the order sent
    bool signatureMatched = false;   // POST only

    [[nodiscard]] std::optional<std::string> field(std::string_view name) const
    {
        for (const auto& [key, value] : fields) {
            if (key == name) {
                return value;
            }
        }
        return std::nullopt;
    }
};

} // namespace fixture
