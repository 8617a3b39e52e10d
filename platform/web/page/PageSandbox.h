#pragma once

#include <string>

namespace web {

// What the page process does to itself once its script engine has started,
// before it reads the first request: from then on it can work only on the
// descriptors it holds (its socket) and its own memory. It gains no
// privileges (no_new_privs) and no capabilities, cannot be dumped or traced,
// writes no core, and a seccomp filter refuses it opening files, sockets and
// connections, exec, new processes (threads stay allowed), tracing or reading
// other processes, signalling any process but itself, and changing the file
// system. Where the kernel offers Landlock the file system is closed to it a
// second time; a kernel without it is no error.
class PageSandbox {
public:
    // Seals the calling process; false, with why, when a part that must
    // hold could not be put in place (the process must then not go on).
    static bool seal(std::string* why = nullptr);
    // Whether the kernel took the Landlock ruleset at the last seal().
    [[nodiscard]] static bool landlocked();
};

} // namespace web
