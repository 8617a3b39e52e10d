// The build's percentage that tools/run-app.sh shows while it builds the
// app: it only grows, and a build with nothing to do shows none.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// What tools/build-progress.sh prints for the build output given, with the
// log it keeps.
struct Shown {
    // Everything the script wrote to standard output.
    std::string printed;
    // The contents of the log file whose path the script takes as its first argument.
    std::string log;
};

// Writes the build output to a temporary folder named after the process, then runs
// build-progress.sh through bash with the log path as its argument and the output file as its
// standard input. It collects what the script prints, reads the log, and removes the folder before
// returning.
Shown showProgress(const std::string& buildOutput)
{
    const auto folder = std::filesystem::temp_directory_path() / ("zentivo-progress-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "output") << buildOutput;
    const std::string line = "bash '" + std::string(ZENTIVO_TOOLS) + "/build-progress.sh' '" +
                             (folder / "build.log").string() + "' < '" + (folder / "output").string() + "'";
    Shown shown;
    if (std::FILE* pipe = ::popen(line.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        // fread returns 0 at the end of the stream, which ends the loop.
        while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
            shown.printed.append(buffer.data(), got);
        }
        // The script must exit with status 0, even when it prints nothing.
        EXPECT_EQ(::pclose(pipe), 0);
    }
    std::ifstream log(folder / "build.log");
    shown.log.assign(std::istreambuf_iterator<char>(log), {});
    std::filesystem::remove_all(folder);
    return shown;
}

TEST(BuildProgressTest, ThePercentageOnlyGrowsAndOnlyWorkDoneMovesIt)
{
    struct Case {
        const char* what;
        std::string output;
        std::string printed;
    };
    // Each percentage is printed after a carriage return and padded to six characters. The second
    // target's 20% does not replace the shown 40%, Built target lines move nothing, and a line of
    // spaces clears the display at the end. Output with only Built target lines, or with no
    // percentages at all, prints nothing.
    const Case cases[] = {
        {"two targets, the second counting from its own start",
         "[  5%] Building CXX object a.o\n[ 40%] Linking CXX executable zentivo\n[100%] Built target zentivo\n"
         "[ 10%] Built target zentivo_core\n[ 20%] Building CXX object b.o\n[ 70%] Linking CXX executable "
         "zentivo-service\n",
         "\r    5%\r   40%\r   70%\r      \r"},
        {"nothing to build", "[ 10%] Built target zentivo_core\n[100%] Built target zentivo\n", ""},
        {"no percentages", "-- Configuring done\nmake: Nothing to be done\n", ""},
    };
    for (const auto& c : cases) {
        const Shown shown = showProgress(c.output);
        EXPECT_EQ(shown.printed, c.printed) << c.what;
        EXPECT_EQ(shown.log, c.output) << c.what << ": every line is kept";
    }
}

} // namespace
