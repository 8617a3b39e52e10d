#pragma once

#include <string>

namespace fixture {

// A scripted answer: sent after `delayMs` (the wait ends early when the
// service stops).
struct Response {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    int delayMs = 0;
};

} // namespace fixture
