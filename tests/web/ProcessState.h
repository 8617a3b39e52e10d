#pragma once

#include <fstream>
#include <iterator>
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
