#include "platform/web/PageUse.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace web {

std::optional<PageUse> PageUse::of(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line)) {
        return std::nullopt;
    }
    return read(line);
}

std::optional<PageUse> PageUse::read(const std::string& stat)
{
    // The program's name, in parentheses, may hold blanks and parentheses
    // itself: the fields are counted from the last ")".
    const auto close = stat.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(stat.substr(close + 1));
    char state = 0;
    fields >> state;
    // After the state: 16 fields up to the threads (the 20th), 3 more up to
    // the resident pages (the 24th).
    std::string skipped;
    for (int i = 0; i < 16; ++i) {
        fields >> skipped;
    }
    long long threads = 0;
    fields >> threads;
    for (int i = 0; i < 3; ++i) {
        fields >> skipped;
    }
    long long pages = 0;
    fields >> pages;
    if (!fields || threads < 0 || pages < 0) {
        return std::nullopt;
    }
    PageUse use;
    use.threads = static_cast<std::size_t>(threads);
    use.residentBytes = static_cast<std::size_t>(pages) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    use.exited = state == 'Z' || state == 'X';
    return use;
}

} // namespace web
