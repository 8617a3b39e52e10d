#pragma once

#include <cstddef>
#include <optional>

namespace web {

// The page process's own watch on its memory: a thread that looks at what
// the process holds (its resident memory and the page tables that map its
// memory, which grow without any resident memory as it reads memory it
// never wrote) and ends the process, with the exit status
// page_exit::kOutOfMemory, once that passes the bound, or once it cannot
// tell. It looks often while the process grows and less often while it
// stands still. It reads through a descriptor opened before the sandbox
// closes the file system, and its thread starts once the sandbox is sealed
// (so it is sealed too), so it holds the same in every build
// and for every kind of memory: the engine's heap, strings, typed arrays,
// wasm memory. The app keeps its own watch besides.
class PageMemoryWatch {
public:
    // Opens what the watch reads (/proc/self/status); -1 when the process's
    // memory cannot be read.
    [[nodiscard]] static int open();
    // Starts watching through `status` (from open()) for the rest of the
    // process's life.
    static void start(int status, std::size_t boundBytes);
    // What the process holds now, resident and in page tables, read through
    // `status` (an open /proc/self/status); nothing when it cannot be read.
    [[nodiscard]] static std::optional<std::size_t> heldBytes(int status);
};

} // namespace web
