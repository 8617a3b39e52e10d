#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace net {

struct FormField {
    std::string name;
    std::string value;
};

struct FilePart {
    std::string name;
    std::string fileName;
    std::string contentType;
    core::Data data;
};

// One POST. Without a file (and without `multipart`) the fields go as an
// URL-encoded form body; otherwise as multipart/form-data, every field as a
// text part in order, then the file part.
struct Request {
    std::string url;                 // absolute address
    std::vector<FormField> fields;   // sent in this order
    std::optional<FilePart> file;
    bool multipart = false;          // multipart even without a file
    int timeoutMs = 15000;
    std::vector<std::pair<std::string, std::string>> headers; // extra header lines (name, value)

    [[nodiscard]] bool isMultipart() const { return multipart || file.has_value(); }
};

} // namespace net
