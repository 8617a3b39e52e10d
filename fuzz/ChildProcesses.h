#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace fuzz {

// The children of this process, as /proc lists them for each of its
// threads (a page process is the child of the pool's worker, which started
// it), with the name of the program each runs (its first 15 bytes, as
// /proc gives it) and its state: 'Z' for one that has ended and was not
// collected. A child gone between the listing and the reading is left out.
class ChildProcesses {
public:
    struct Child {
        pid_t pid = -1;
        std::string name;
        char state = '\0';
    };

    [[nodiscard]] static std::vector<Child> list();
    // Whether a child has ended and was not collected, asked of the system
    // in one call that leaves it uncollected.
    [[nodiscard]] static bool anyEnded();
};

} // namespace fuzz
