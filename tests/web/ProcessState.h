#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace webtest {

// The text of a file of /proc; empty when it cannot be read, as once its
// process has gone between the listing and the reading (a stream's read
// would throw then).
inline std::string procText(const std::filesystem::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return {};
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            text.clear();
        }
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return text;
}

// The state /proc gives the process ('R', 'S', 'T', 'Z'...); 0 once it is gone.
inline char processState(pid_t pid)
{
    const std::string text = procText("/proc/" + std::to_string(pid) + "/stat");
    const auto name = text.rfind(')');
    return name == std::string::npos || name + 2 >= text.size() ? '\0' : text[name + 2];
}

// Whether a child of this process is left over from a page that was ended:
// one that holds more than `threads` threads, or has ended and was not
// collected. Read from /proc, so it holds however fast the page went.
inline bool aChildHoldsMoreThreadsThanOrIsUncollected(std::size_t threads)
{
    const auto self = std::to_string(::getpid());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const auto pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) {
            continue; // not a process
        }
        const std::string text = procText(entry.path() / "stat");
        const auto name = text.rfind(')');
        if (name == std::string::npos) {
            continue;
        }
        // After the name: state, parent, then 16 more fields to the thread count.
        std::istringstream fields(text.substr(name + 1));
        std::string state;
        std::string parent;
        fields >> state >> parent;
        if (parent != self) {
            continue;
        }
        std::string field;
        for (int i = 0; i < 16 && fields >> field; ++i) {
        }
        if (state == "Z" || std::strtoull(field.c_str(), nullptr, 10) > threads) {
            return true;
        }
    }
    return false;
}

// Whether the process has come to wait on its socket: asleep at 30 looks
// in a row, 10 ms apart, within half a minute however busy the machine.
inline bool waitsAsleep(pid_t pid)
{
    int asleep = 0;
    for (int tries = 0; tries < 3000 && asleep < 30; ++tries) {
        asleep = processState(pid) == 'S' ? asleep + 1 : 0;
        ::usleep(10000);
    }
    return asleep == 30;
}

} // namespace webtest
