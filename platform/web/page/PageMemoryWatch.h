#pragma once

#include <cstddef>
#include <optional>

namespace web {

// The page process's own watch on its memory: a thread that looks at what
// the process holds resident and ends the process, with the exit status
// page_exit::kOutOfMemory, once that passes the bound, or once it cannot
// tell. It looks often while the process grows and less often while it
// stands still. It reads through a descriptor opened before the sandbox
// closes the file system, and its thread starts once the sandbox is sealed
// (so it is sealed too), so it holds the same in every build
// and for every kind of memory: the engine's heap, strings, typed arrays,
// wasm memory. The app keeps its own watch besides.
class PageMemoryWatch {
public:
    // Opens what the watch reads (/proc/self/statm); -1 when the process's
    // memory cannot be read.
    [[nodiscard]] static int open();
    // Starts watching through `statm` (from open()) for the rest of the
    // process's life.
    static void start(int statm, std::size_t boundBytes);
    // What the process holds resident now, read through `statm` (an open
    // /proc/self/statm); nothing when it cannot be read.
    [[nodiscard]] static std::optional<std::size_t> residentBytes(int statm);
};

} // namespace web
