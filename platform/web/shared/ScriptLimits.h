#pragma once

#include <chrono>
#include <cstddef>

namespace web {

// How far one page's scripts may go.
struct ScriptLimits {
    std::chrono::milliseconds time{1000}; // one evaluation, native calls not counted
    std::size_t memoryBytes = std::size_t{64} << 20;

    friend bool operator==(const ScriptLimits&, const ScriptLimits&) = default;
};

} // namespace web
