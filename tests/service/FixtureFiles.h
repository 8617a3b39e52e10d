#pragma once

#include "tests/service/Response.h"

#include <compare>
#include <cstddef>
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
//                           the most parts wins, before <path>.json;
//                           parts naming the request's own fields
//                           outrank parts naming fields the service adds
//                           (a file of two added parts loses to one of a
//                           single own part)
//   <folder>/static/<path>  a file served to a GET of <path>
class FixtureFiles {
public:
    explicit FixtureFiles(std::string folder);

    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The field the service adds for each pay id paid so far.
    static constexpr const char* kPaidField = "Paid";

    // How well a file's name matches: its parts naming the request's own
    // fields, then its parts naming the added ones.
    struct Rank {
        std::size_t own = 0;
        std::size_t added = 0;
        [[nodiscard]] std::size_t parts() const { return own + added; }
        auto operator<=>(const Rank&) const = default;
    };

    // `fields`: the request's form fields, which choose among the path's
    // files; `added`: the fields the service adds, which choose after them.
    [[nodiscard]] std::optional<Response> json(const std::string& path, const std::string& baseURL,
                                               const Fields& fields = {}, const Fields& added = {}) const;
    [[nodiscard]] std::optional<Response> staticFile(const std::string& path) const;
    [[nodiscard]] const std::string& folder() const { return folder_; }

    // By the file's extension; application/octet-stream when unknown.
    [[nodiscard]] static std::string contentTypeFor(const std::string& path);

private:
    [[nodiscard]] std::optional<std::string> read(const std::string& relative) const;
    // The file beside <path>.json whose parts the fields match best, or
    // nothing; its path relative to the folder.
    [[nodiscard]] std::optional<std::string> bestMatch(const std::string& path, const Fields& fields,
                                                       const Fields& added) const;

    std::string folder_;
};

} // namespace fixture
