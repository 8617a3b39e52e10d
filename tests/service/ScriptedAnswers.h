#pragma once

#include "tests/service/Response.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace fixture {

// Answers a test has set, a queue per path. Each request takes the front
// answer; the last one stays and answers every later request. Thread-safe.
class ScriptedAnswers {
public:
    void add(const std::string& path, Response response);
    void clear();
    // Empties the path's queue only.
    void clear(const std::string& path);
    [[nodiscard]] std::optional<Response> next(const std::string& path);

private:
    std::mutex mutex_;
    std::map<std::string, std::deque<Response>> queues_;
};

} // namespace fixture
