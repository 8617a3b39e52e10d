#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>

namespace web {

// What a page process holds now, as the kernel counts it in one line of
// /proc/<pid>/stat: its resident memory, its threads, and whether it has
// ended and waits to be collected.
struct PageUse {
    std::size_t residentBytes = 0;
    std::size_t threads = 0;
    bool exited = false;

    // Nothing when the process cannot be read (gone, or no child of the app's to see).
    [[nodiscard]] static std::optional<PageUse> of(pid_t pid);
    // The same from the line's text.
    [[nodiscard]] static std::optional<PageUse> read(const std::string& stat);
};

} // namespace web
