#pragma once

#include "tests/service/Response.h"

#include <optional>
#include <string>

namespace fixture {

// The fixture folder:
//   <folder>/<path>.json    the JSON answer to a POST to <path>
//                           (e.g. safe/index/version.json); the text
//                           "{{baseURL}}" in it becomes the service's address
//   <folder>/<path>.page<N>.json  the answer to a POST whose form field
//                           Page is N (digits only), before <path>.json
//   <folder>/static/<path>  a file served to a GET of <path>
class FixtureFiles {
public:
    explicit FixtureFiles(std::string folder);

    // `page`: the request's Page field, when it has one.
    [[nodiscard]] std::optional<Response> json(const std::string& path, const std::string& baseURL,
                                               const std::optional<std::string>& page = std::nullopt) const;
    [[nodiscard]] std::optional<Response> staticFile(const std::string& path) const;
    [[nodiscard]] const std::string& folder() const { return folder_; }

    // By the file's extension; application/octet-stream when unknown.
    [[nodiscard]] static std::string contentTypeFor(const std::string& path);

private:
    [[nodiscard]] std::optional<std::string> read(const std::string& relative) const;

    std::string folder_;
};

} // namespace fixture
