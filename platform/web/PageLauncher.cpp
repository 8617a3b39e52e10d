#include "platform/web/PageLauncher.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <unistd.h>

#if !defined(__GLIBC__) || !__GLIBC_PREREQ(2, 34)
#error "a page process is started with posix_spawn_file_actions_addclosefrom_np (glibc 2.34 or later)"
#endif

extern char** environ;

namespace web {

namespace {

// The spawn's own state, released with it.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // The descriptors: the socket as kSocket, 0 to 2 on /dev/null (2 on
    // `errors` when it is given, put in place first as it may be kSocket),
    // no other.
    bool describe(int socket, int errors)
    {
        const bool errorsPlaced =
            errors >= 0 ? posix_spawn_file_actions_adddup2(&actions_, errors, STDERR_FILENO) == 0
                        : posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0;
        return errorsPlaced && posix_spawn_file_actions_adddup2(&actions_, socket, PageLauncher::kSocket) == 0 &&
               posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
               posix_spawn_file_actions_addclosefrom_np(&actions_, PageLauncher::kSocket + 1) == 0;
    }

    // Signals at their defaults, none blocked, a process group of its own.
    bool reset()
    {
        sigset_t all;
        sigset_t none;
        sigfillset(&all);
        sigemptyset(&none);
        return posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
               posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
               posix_spawnattr_setpgroup(&attributes_, 0) == 0 &&
               posix_spawnattr_setflags(&attributes_,
                                        POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP) == 0;
    }

    pid_t spawn(const std::string& program, char* const argv[], char* const environment[])
    {
        pid_t pid = -1;
        if (posix_spawn(&pid, program.c_str(), &actions_, &attributes_, argv, environment) != 0) {
            return -1;
        }
        return pid;
    }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

} // namespace

pid_t PageLauncher::spawn(const std::string& program, const std::vector<std::string>& arguments, int socket, int errors)
{
    SpawnSetup setup;
    if (!setup.describe(socket, errors) || !setup.reset()) {
        return -1;
    }
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // The app's settings (its service, its merchant's key file) are none of the page's business.
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (std::string_view(*variable).rfind("ZENTIVO_", 0) != 0) {
            environment.push_back(*variable);
        }
    }
    environment.push_back(nullptr);
    return setup.spawn(program, argv.data(), environment.data());
}

} // namespace web
