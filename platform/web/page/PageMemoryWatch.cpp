#include "platform/web/page/PageMemoryWatch.h"

#include "platform/web/shared/PageExit.h"
#include "platform/web/shared/ProcessStatus.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace web {

namespace {

// How often the watch looks while the process grows, and at most while it
// stands still: the app looks too whenever it waits on the page.
constexpr auto kOften = std::chrono::milliseconds(5);
constexpr auto kSeldom = std::chrono::milliseconds(50);
constexpr std::size_t kMostStatusBytes = 16 * 1024;

} // namespace

std::optional<std::size_t> PageMemoryWatch::heldBytes(int status)
{
    // Far more than the text holds: the lines read come early in it.
    std::array<char, kMostStatusBytes> text;
    const ssize_t got = ::pread(status, text.data(), text.size(), 0);
    if (got <= 0) {
        return std::nullopt;
    }
    const std::string_view said(text.data(), static_cast<std::size_t>(got));
    const auto resident = ProcessStatus::bytes(said, "VmRSS");
    const auto pageTables = ProcessStatus::bytes(said, "VmPTE");
    if (!resident || !pageTables) {
        return std::nullopt;
    }
    return *resident + *pageTables;
}

int PageMemoryWatch::open()
{
    const int status = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (status >= 0 && !heldBytes(status)) {
        ::close(status);
        return -1;
    }
    return status;
}

void PageMemoryWatch::start(int status, std::size_t boundBytes)
{
    std::thread([boundBytes, status] {
        auto wait = kOften;
        std::size_t seen = 0;
        while (true) {
            const std::size_t held = heldBytes(status).value_or(static_cast<std::size_t>(-1));
            if (held > boundBytes) {
                std::_Exit(page_exit::kOutOfMemory);
            }
            wait = held > seen ? kOften : std::min(wait * 2, kSeldom);
            seen = held;
            std::this_thread::sleep_for(wait);
        }
    }).detach();
}

} // namespace web
