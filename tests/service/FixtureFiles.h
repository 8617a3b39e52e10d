#pragma once

#include "tests/service/Response.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

// The fixture folder:
//   <folder>/<path>.json    the JSON answer to a POST to <path>
//                           (e.g. safe/index/version.json); the text
//                           "{{baseURL}}" in it becomes the service's address
//   <folder>/<path>.<part>...json  the answer to a POST whose form
//                           fields match every part: a part is a field's
//                           name in lower case followed by its value, so
//                           <path>.page2.json answers Page=2 and
//                           <path>.cate3.page2.json answers Cate=3 with
//                           Page=2; of the files that match, the one with
//                           the most parts wins, before <path>.json
//   <folder>/static/<path>  a file served to a GET of <path>
class FixtureFiles {
public:
    explicit FixtureFiles(std::string folder);

    using Fields = std::vector<std::pair<std::string, std::string>>;

    // `fields`: the request's form fields, which choose among the path's files.
    [[nodiscard]] std::optional<Response> json(const std::string& path, const std::string& baseURL,
                                               const Fields& fields = {}) const;
    [[nodiscard]] std::optional<Response> staticFile(const std::string& path) const;
    [[nodiscard]] const std::string& folder() const { return folder_; }

    // By the file's extension; application/octet-stream when unknown.
    [[nodiscard]] static std::string contentTypeFor(const std::string& path);

private:
    [[nodiscard]] std::optional<std::string> read(const std::string& relative) const;
    // The file beside <path>.json whose parts the fields match best, or
    // nothing; its path relative to the folder.
    [[nodiscard]] std::optional<std::string> bestMatch(const std::string& path, const Fields& fields) const;

    std::string folder_;
};

} // namespace fixture
