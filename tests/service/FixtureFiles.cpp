/*
 * Finds and reads the JSON answer for a request path in the fixture folder. bestMatch scans the
 * files beside <path>.json and splits each name's middle into dot-separated parts. rankOf ranks a
 * name by how many parts name the request's own fields and how many name added fields. json falls
 * back to <path>.json when nothing matches, then replaces each {{baseURL}}. read refuses empty
 * paths and any path containing "..", and staticFile serves files under static/.
 */
#include "tests/service/FixtureFiles.h"

#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>

namespace fixture {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that itself contains `from` is
    // not replaced again in an endless loop.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Whether a part of a file's name ("page2") names one of the fields: its
// name in lower case followed by its value.
bool namesAField(std::string_view part, const FixtureFiles::Fields& fields)
{
    // The part must equal the lower-cased name followed by the value exactly. For Page=2 the part
    // "page2" matches, while "page20" and "page" do not. The value is compared as written.
    return std::any_of(fields.begin(), fields.end(), [part](const auto& field) {
        const std::string name = core::text::toLowerAscii(field.first);
        return part.size() == name.size() + field.second.size() && part.starts_with(name) &&
               part.substr(name.size()) == field.second;
    });
}

// How many parts of `middle` ("cate3.page2") name one of the request's own
// fields and how many one of the added fields; nothing when a part names
// neither.
std::optional<FixtureFiles::Rank> rankOf(std::string_view middle, const FixtureFiles::Fields& own,
                                         const FixtureFiles::Fields& added)
{
    FixtureFiles::Rank rank;
    // A single part that names no field rejects the whole name, so a file only answers when every
    // one of its parts agrees with some field.
    while (!middle.empty()) {
        const auto dot = middle.find('.');
        const auto part = middle.substr(0, dot);
        if (namesAField(part, own)) {
            ++rank.own;
        } else if (namesAField(part, added)) {
            ++rank.added;
        } else {
            return std::nullopt;
        }
        // When no dot remains, the last part has been taken and the loop ends; "cate3.page2"
        // yields "cate3" and then "page2".
        middle = dot == std::string_view::npos ? std::string_view() : middle.substr(dot + 1);
    }
    return rank;
}

} // namespace

FixtureFiles::FixtureFiles(std::string folder) : folder_(std::move(folder)) {}

std::optional<std::string> FixtureFiles::read(const std::string& relative) const
{
    // Any "..", not only a whole path component, is refused, so a relative path cannot climb out
    // of folder_.
    if (relative.empty() || relative.find("..") != std::string::npos) {
        return std::nullopt;
    }
    const std::string file = folder_ + "/" + relative;
    std::error_code error;
    // The error_code overload keeps a missing path from throwing; a directory or anything else
    // that is not a regular file reads as nothing.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return core::readFile(file);
}

// The request's values are only compared with the names of files that are
// there: none of them ever becomes part of a path.
std::optional<std::string> FixtureFiles::bestMatch(const std::string& path, const Fields& fields,
                                                   const Fields& added) const
{
    // With no fields there is nothing to match a part against, so only <path>.json can answer.
    if ((fields.empty() && added.empty()) || path.empty() || path.find("..") != std::string::npos) {
        return std::nullopt;
    }
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // The trailing dot keeps "list" from matching "listing.page2.json"; "safe/order/list" gives
    // folder "safe/order/" and stem "list.".
    const std::string stem = path.substr(folder.size()) + ".";
    std::error_code error;
    std::filesystem::directory_iterator files(folder_ + "/" + folder, error);
    if (error) {
        return std::nullopt;
    }
    std::optional<std::string> best;
    Rank bestRank;
    for (const auto& entry : files) {
        const std::string name = entry.path().filename().string();
        // At least one character must lie between the stem and ".json", so <path>.json itself is
        // left to the fallback in json().
        if (!name.starts_with(stem) || !name.ends_with(".json") || name.size() <= stem.size() + 5) {
            continue;
        }
        const std::string_view middle = std::string_view(name).substr(stem.size(), name.size() - stem.size() - 5);
        const auto rank = rankOf(middle, fields, added);
        // The most own parts win, then the most added ones; between two
        // alike, the first name in byte order.
        if (!rank || rank->parts() == 0) {
            continue;
        }
        // Rank's defaulted <=> compares own first, then added, so own=1 beats own=0 with added=2.
        // Ties go to the smaller relative path, which makes the choice independent of directory
        // order.
        if (!best || bestRank < *rank || (*rank == bestRank && folder + name < *best)) {
            best = folder + name;
            bestRank = *rank;
        }
    }
    return best;
}

std::optional<Response> FixtureFiles::json(const std::string& path, const std::string& baseURL, const Fields& fields,
                                           const Fields& added) const
{
    std::optional<std::string> text;
    // A matched name that cannot be read still falls back to <path>.json.
    if (const auto matched = bestMatch(path, fields, added)) {
        text = read(*matched);
    }
    if (!text) {
        text = read(path + ".json");
    }
    if (!text) {
        return std::nullopt;
    }
    replaceAll(*text, "{{baseURL}}", baseURL);
    Response response;
    response.body = std::move(*text);
    return response;
}

std::optional<Response> FixtureFiles::staticFile(const std::string& path) const
{
    auto bytes = read("static/" + path);
    if (!bytes) {
        return std::nullopt;
    }
    return Response{200, contentTypeFor(path), std::move(*bytes), 0};
}

std::string FixtureFiles::contentTypeFor(const std::string& path)
{
    static const std::map<std::string, std::string> types{
        {"css", "text/css"},
        {"gif", "image/gif"},
        {"htm", "text/html; charset=utf-8"},
        {"html", "text/html; charset=utf-8"},
        {"jpeg", "image/jpeg"},
        {"jpg", "image/jpeg"},
        {"js", "application/javascript"},
        {"json", "application/json; charset=utf-8"},
        {"png", "image/png"},
        {"txt", "text/plain; charset=utf-8"},
    };
    // Only the text after the last dot counts, lower-cased: "b.PNG" gives image/png, and
    // "a.tar.gz" gives application/octet-stream.
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return "application/octet-stream";
    }
    auto it = types.find(core::text::toLowerAscii(path.substr(dot + 1)));
    return it == types.end() ? "application/octet-stream" : it->second;
}

} // namespace fixture
