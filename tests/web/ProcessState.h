#pragma once

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace webtest {

// The state /proc gives the process ('R', 'S', 'T', 'Z'...); 0 once it is gone.
inline char processState(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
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
        std::ifstream stat(entry.path() / "stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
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
