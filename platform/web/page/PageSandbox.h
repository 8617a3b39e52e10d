#pragma once

#include <string>

namespace web {

// The page process's sandbox, put in place in two steps so that it holds on
// every thread the process ever has. confine() comes first in main, while
// the process has one thread: what a thread inherits from the one that
// starts it holds from then on for every thread. The process gains no
// privileges (no_new_privs) and has no capabilities, cannot be dumped or
// traced, writes no core, and where the kernel offers Landlock the file
// system is closed to it but for reading the few places the script engine
// reads as it starts (a kernel without Landlock is no error).
//
// seal() comes once the engine has started, before the first request is
// read: it loads a seccomp filter on every thread of the process at once,
// which allows only the calls a page's work makes, on the descriptors it
// holds (its socket), its own memory, its threads (threads only) and their
// signals, and the clocks, and refuses any other: opening files, sockets
// and connections, exec, new processes, tracing or reading other
// processes, signalling any process but itself, changing the file system
// or what it holds, making itself dumpable again, and anything else. Its
// memory is private, counted resident as it is used: a shared mapping, the
// kernel's huge pages, or advice that pushes memory out to swap would hold
// memory past what the memory watches see, and are refused.
class PageSandbox {
public:
    // Confines the calling process; false, with why, when it has more than
    // one thread or a part that must hold could not be put in place (the
    // process must then not go on).
    static bool confine(std::string* why = nullptr);
    // Seals every thread of the calling process; false, with why, when the
    // filter could not be loaded on all of them (the process must then not
    // go on).
    static bool seal(std::string* why = nullptr);
    // Whether the kernel took the Landlock ruleset at the last confine().
    [[nodiscard]] static bool landlocked();
};

} // namespace web
