#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fixture {

// A scripted answer: sent after `delayMs` (the wait ends early when the
// service stops), with any extra header lines (a "Content-Encoding" that
// says how the body is packed, for one). One that drops the connection
// answers nothing: the connection is closed once the request has been read
// and recorded, as when a server goes down halfway through.
struct Response {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    int delayMs = 0;
    std::vector<std::pair<std::string, std::string>> headers{};
    bool dropConnection = false;

    // A redirect (301, 302, 303, 307 or 308) to the address as written.
    [[nodiscard]] static Response redirect(std::string location, int status = 302)
    {
        return Response{status, "text/html; charset=utf-8", "", 0, {{"Location", std::move(location)}}};
    }
};

} // namespace fixture
