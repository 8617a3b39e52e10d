#pragma once

#include <string>

// What came of a command: whether it was carried out, and a line for the
// person (what went wrong, or what happened).
struct CommandOutcome {
    bool ok = true;
    std::string message;

    [[nodiscard]] static CommandOutcome failure(std::string why) { return {false, std::move(why)}; }
};
