#pragma once

#include "app/AppSession.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// What the terminal's in-process tests share: a session on the app in this
// process that prints into a buffer, fed scripts.
class TerminalFixture : public testing::Test {
protected:
    // Runs the script; the status, with everything printed so far in
    // `output` (`printed.str("")` forgets it).
    int run(const std::string& script, bool strict = false);
    // Whether the output has the line whole.
    [[nodiscard]] bool printedLine(const std::string& line) const;

    std::ostringstream printed;
    AppSession session{printed};
    std::string output;
};
