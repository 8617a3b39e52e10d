#include "platform/web/PageUse.h"

#include "platform/web/shared/ProcessStatus.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace web {

namespace {

// Far more than either file holds, whatever the program's name or groups.
constexpr std::size_t kMostStatBytes = 4096;
constexpr std::size_t kMostStatusBytes = 64 * 1024;

// The text of a file of /proc, made whole as it is opened, in one read of
// `most` bytes at most; nothing when it cannot be read, or fills them (it
// may hold more).
std::optional<std::string> procText(const std::string& path, std::size_t most)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    const auto buffer = std::make_unique_for_overwrite<char[]>(most);
    ssize_t got = -1;
    do {
        got = ::read(file, buffer.get(), most);
    } while (got < 0 && errno == EINTR);
    ::close(file);
    if (got <= 0 || static_cast<std::size_t>(got) == most) {
        return std::nullopt;
    }
    return std::string(buffer.get(), static_cast<std::size_t>(got));
}

} // namespace

std::optional<PageUse> PageUse::of(pid_t pid)
{
    const std::string folder = "/proc/" + std::to_string(pid) + "/";
    const auto stat = procText(folder + "stat", kMostStatBytes);
    if (!stat) {
        return std::nullopt;
    }
    auto use = read(*stat);
    const auto status = procText(folder + "status", kMostStatusBytes);
    if (!use || !status) {
        return std::nullopt;
    }
    // No such line: the process has let go of its memory as it ends, its tables with it.
    use->pageTableBytes = ProcessStatus::bytes(*status, "VmPTE").value_or(0);
    return use;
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
