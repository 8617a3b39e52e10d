#pragma once

#include "app/Command.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reads one command line. Words are separated by spaces; a target with
// spaces is written in double quotes (field "请输入 手机号" 138...). Empty
// lines and lines starting with '#' hold no command. A line that is not
// UTF-8 text is refused whole, lest a broken character be typed or sent.
class CommandParser {
public:
    struct Result {
        std::optional<Command> command;
        // Why the line holds no command; empty for a blank line.
        std::string error;
    };

    // The most bytes a terminal passes of a line (its line discipline keeps
    // 4096 with the line's end): a line that long from a terminal may have
    // been cut, wherever the cut fell.
    static constexpr std::size_t kTerminalLineBytes = 4095;
    // Why a line a terminal may have cut short is not carried out.
    static constexpr const char* kCutLine =
        "as a line a terminal cut short does (it passes at most 4095 bytes of a line): nothing was done; put a long "
        "text in a script file (--script FILE)";

    // `lineNumber` is the line's place in a script (from 1), 0 for a line
    // typed at the prompt: a line that is not UTF-8 text is refused by it.
    [[nodiscard]] static Result parse(std::string_view line, int lineNumber = 0);
    // One line per command, for `help`.
    [[nodiscard]] static std::string help();
};
