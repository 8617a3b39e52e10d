#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace web {

// Starts a page program the way the page process must start: with one end
// of its socket as descriptor 3 and none of the app's other descriptors
// (its connections to the service, its socket pairs, its log), standard
// input and output on /dev/null, standard error there too or on a pipe of
// the app's when it is given one, every signal at its default and
// none blocked, in a process group of its own (so that ending the group
// ends whatever the program started), and without the app's settings
// (ZENTIVO_...) in its environment.
class PageLauncher {
public:
    // The descriptor the page program finds its socket on.
    static constexpr int kSocket = 3;

    // The new process's id, or -1 when it could not start. `errors`, when
    // not -1, is its standard error.
    [[nodiscard]] static pid_t spawn(const std::string& program, const std::vector<std::string>& arguments, int socket,
                                     int errors = -1);
};

} // namespace web
