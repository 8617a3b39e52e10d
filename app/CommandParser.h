#pragma once

#include "app/Command.h"

#include <optional>
#include <string>
#include <string_view>

// Reads one command line. Words are separated by spaces; a target with
// spaces is written in double quotes (field "请输入 手机号" 138...). Empty
// lines and lines starting with '#' hold no command.
class CommandParser {
public:
    struct Result {
        std::optional<Command> command;
        // Why the line holds no command; empty for a blank line.
        std::string error;
    };

    [[nodiscard]] static Result parse(std::string_view line);
    // One line per command, for `help`.
    [[nodiscard]] static std::string help();
};
