#include "tests/service/FixtureFiles.h"

#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace fixture {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// A page number names a file: one to four digits, nothing else.
bool isPageNumber(const std::string& page)
{
    return !page.empty() && page.size() <= 4 &&
           std::all_of(page.begin(), page.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

FixtureFiles::FixtureFiles(std::string folder) : folder_(std::move(folder)) {}

std::optional<std::string> FixtureFiles::read(const std::string& relative) const
{
    if (relative.empty() || relative.find("..") != std::string::npos) {
        return std::nullopt;
    }
    const std::string file = folder_ + "/" + relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return core::readFile(file);
}

std::optional<Response> FixtureFiles::json(const std::string& path, const std::string& baseURL,
                                           const std::optional<std::string>& page) const
{
    std::optional<std::string> text;
    if (page && isPageNumber(*page)) {
        text = read(path + ".page" + *page + ".json");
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
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return "application/octet-stream";
    }
    auto it = types.find(core::text::toLowerAscii(path.substr(dot + 1)));
    return it == types.end() ? "application/octet-stream" : it->second;
}

} // namespace fixture
