#include "platform/web/ReportFrames.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace web {

namespace {

// A frame a sanitizer printed unnamed: its line's module and offset.
struct Frame {
    std::size_t line = 0;
    // Where its module and offset start, the name going before them.
    std::size_t at = 0;
    std::string module;
    std::string offset;
};

// "    #3 0x7f0c2a1b  (/path/module+0x1b2c)", perhaps with "(BuildId: ...)"
// after it: the module and the offset of a frame without a name; nothing
// for any other line.
std::optional<Frame> unnamedFrame(const std::string& line, std::size_t index)
{
    const auto hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#' || line.find(" in ") != std::string::npos) {
        return std::nullopt;
    }
    const auto plus = line.rfind("+0x");
    const auto open = plus == std::string::npos ? plus : line.rfind('(', plus);
    const auto close = plus == std::string::npos ? plus : line.find(')', plus);
    if (open == std::string::npos || close == std::string::npos) {
        return std::nullopt;
    }
    Frame frame{index, open, line.substr(open + 1, plus - open - 1), line.substr(plus + 1, close - plus - 1)};
    // An absolute path and a number in hex, nothing the symbolizer could read as an option.
    const bool hex =
        frame.offset.size() > 2 && frame.offset.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
    if (frame.module.empty() || frame.module.front() != '/' || !hex) {
        return std::nullopt;
    }
    return frame;
}

// What the program writes on its standard output, run with these arguments
// (its input and errors on /dev/null); nothing when it cannot start.
std::optional<std::string> outputOf(const std::vector<std::string>& arguments)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return output;
}

// What the symbolizer says of each offset of the module, in order: its
// function and place, then those it was inlined in; an offset it cannot
// name says nothing.
std::vector<std::string> namesIn(const std::string& symbolizer, const std::string& module,
                                 const std::vector<std::string>& offsets)
{
    std::vector<std::string> arguments = {symbolizer, "--obj=" + module, "--inlines", "--demangle"};
    arguments.insert(arguments.end(), offsets.begin(), offsets.end());
    const auto output = outputOf(arguments);
    std::vector<std::string> names;
    if (!output) {
        return names;
    }
    // Each offset: lines of a function and its place, in pairs, then an empty line.
    std::string name;
    std::vector<std::string> pair;
    std::size_t start = 0;
    while (start < output->size() && names.size() < offsets.size()) {
        const auto end = std::min(output->find('\n', start), output->size());
        const std::string line = output->substr(start, end - start);
        start = end + 1;
        if (line.empty()) {
            names.push_back(name);
            name.clear();
            pair.clear();
            continue;
        }
        pair.push_back(line);
        if (pair.size() == 2) {
            const bool unknown = pair[0] == "??";
            if (!unknown) {
                name += (name.empty() ? "" : ", inlined in ") + pair[0] + " " + pair[1];
            }
            pair.clear();
        }
    }
    return names;
}

bool isProgram(const std::filesystem::path& path) { return ::access(path.c_str(), X_OK) == 0; }

} // namespace

std::string ReportFrames::symbolizer()
{
    if (const char* set = std::getenv("ASAN_SYMBOLIZER_PATH"); set && *set) {
        return isProgram(set) ? set : std::string();
    }
    const char* path = std::getenv("PATH");
    const std::string_view folders = path ? path : "/usr/bin:/bin";
    for (const char* name : {"llvm-symbolizer", "llvm-symbolizer-14"}) {
        std::size_t start = 0;
        while (start <= folders.size()) {
            const auto end = std::min(folders.find(':', start), folders.size());
            const auto candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
            if (end > start && isProgram(candidate)) {
                return candidate.string();
            }
            start = end + 1;
        }
    }
    return {};
}

std::vector<std::string> ReportFrames::named(std::vector<std::string> lines)
{
    std::map<std::string, std::vector<Frame>> byModule;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto frame = unnamedFrame(lines[i], i)) {
            byModule[frame->module].push_back(std::move(*frame));
        }
    }
    const std::string program = byModule.empty() ? std::string() : symbolizer();
    if (program.empty()) {
        return lines;
    }
    for (const auto& [module, frames] : byModule) {
        std::vector<std::string> offsets;
        for (const auto& frame : frames) {
            offsets.push_back(frame.offset);
        }
        const auto names = namesIn(program, module, offsets);
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (names[k].empty()) {
                continue;
            }
            auto& line = lines[frames[k].line];
            // "#3 0x7f0c2a1b  (" has two blanks where the name goes, one each side of it.
            const bool twoBlanks = frames[k].at >= 2 && line.compare(frames[k].at - 2, 2, "  ") == 0;
            if (twoBlanks) {
                line.insert(frames[k].at - 1, "in " + names[k]);
            } else {
                line.insert(frames[k].at, "in " + names[k] + " ");
            }
        }
    }
    return lines;
}

} // namespace web
