#pragma once

#include "platform/core/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// One call the app made on a stand-in: its name and arguments.
struct RecordedCall {
    std::string name;
    std::vector<core::Value> args;
};

// The calls a stand-in received, in order. Arguments are kept in memory
// only (they may hold tokens); nothing here is logged.
class CallRecorder {
public:
    void record(std::string name, std::vector<core::Value> args);

    [[nodiscard]] const std::vector<RecordedCall>& calls() const { return calls_; }
    // The names alone, in order.
    [[nodiscard]] std::vector<std::string> names() const;
    [[nodiscard]] std::size_t count(std::string_view name) const;
    // The latest call of that name, or null.
    [[nodiscard]] const RecordedCall* last(std::string_view name) const;
    void clear() { calls_.clear(); }

private:
    std::vector<RecordedCall> calls_;
};

} // namespace sdk
