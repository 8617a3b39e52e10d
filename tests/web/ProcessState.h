#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <sys/types.h>

namespace webtest {

// The state /proc gives the process ('R', 'S', 'T', 'Z'...); 0 once it is gone.
inline char processState(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto name = text.rfind(')');
    return name == std::string::npos || name + 2 >= text.size() ? '\0' : text[name + 2];
}

} // namespace webtest
