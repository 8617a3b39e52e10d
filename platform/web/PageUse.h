#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>

namespace web {

// What a page process holds now, as the kernel counts it in /proc/<pid>/stat
// (its resident memory, its threads, and whether it has ended and waits to
// be collected) and /proc/<pid>/status (the tables that map its memory,
// which grow without any resident memory as it reads memory it never wrote).
struct PageUse {
    std::size_t residentBytes = 0;
    std::size_t pageTableBytes = 0;
    std::size_t threads = 0;
    bool exited = false;

    // What counts against the page's memory bound: its resident memory and its page tables.
    [[nodiscard]] std::size_t heldBytes() const { return residentBytes + pageTableBytes; }

    // Nothing when the process cannot be read (gone, or no child of the app's to see).
    [[nodiscard]] static std::optional<PageUse> of(pid_t pid);
    // The same from the stat line's text, without the page tables.
    [[nodiscard]] static std::optional<PageUse> read(const std::string& stat);
};

} // namespace web
