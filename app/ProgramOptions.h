#pragma once

#include <optional>
#include <string>

// The program's command line:
//   zentivo [--script FILE [--strict]] [--delegate NAME]
struct ProgramOptions {
    // Commands from this file instead of the keyboard.
    std::string scriptFile;
    // A script stops at its first failing command, with a failing status.
    bool strict = false;
    // The application delegate class to launch.
    std::string delegateClass = "AppDelegate";
    bool help = false;

    // Nothing, with the reason in `error`, for a command line it cannot read.
    [[nodiscard]] static std::optional<ProgramOptions> parse(int argc, const char* const* argv, std::string& error);
    [[nodiscard]] static std::string usage();
};
