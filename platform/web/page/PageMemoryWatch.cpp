#include "platform/web/page/PageMemoryWatch.h"

#include "platform/web/shared/PageExit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace web {

namespace {

// How often the watch looks while the process grows, and at most while it
// stands still: the app looks too whenever it waits on the page.
constexpr auto kOften = std::chrono::milliseconds(5);
constexpr auto kSeldom = std::chrono::milliseconds(50);

} // namespace

std::optional<std::size_t> PageMemoryWatch::residentBytes(int statm)
{
    char text[128];
    const ssize_t got = ::pread(statm, text, sizeof text - 1, 0);
    if (got <= 0) {
        return std::nullopt;
    }
    text[got] = '\0';
    unsigned long size = 0;
    unsigned long resident = 0;
    if (std::sscanf(text, "%lu %lu", &size, &resident) != 2) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

int PageMemoryWatch::open()
{
    const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (statm >= 0 && !residentBytes(statm)) {
        ::close(statm);
        return -1;
    }
    return statm;
}

void PageMemoryWatch::start(int statm, std::size_t boundBytes)
{
    std::thread([boundBytes, statm] {
        auto wait = kOften;
        std::size_t seen = 0;
        while (true) {
            const std::size_t resident = residentBytes(statm).value_or(static_cast<std::size_t>(-1));
            if (resident > boundBytes) {
                std::_Exit(page_exit::kOutOfMemory);
            }
            wait = resident > seen ? kOften : std::min(wait * 2, kSeldom);
            seen = resident;
            std::this_thread::sleep_for(wait);
        }
    }).detach();
}

} // namespace web
