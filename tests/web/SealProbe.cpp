// A page program for the tests alone: starts a script engine as the page
// process does, seals itself with the page process's sandbox, then tries
// what a compromised page process would try and prints one line for each:
// `what=refused` or `what=allowed` (and what a thread and a script gave).
// Its one argument is a file in the app's home it tries to read and remove.
#include "platform/web/page/PageSandbox.h"
#include "platform/web/page/ScriptEngine.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

void report(const char* what, bool allowed) { std::cout << what << '=' << (allowed ? "allowed" : "refused") << '\n'; }

// A call that gives a descriptor: allowed when it gave one.
void reportDescriptor(const char* what, int descriptor)
{
    report(what, descriptor >= 0);
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

// A new process: allowed when one was made (it ends at once).
void reportProcess(const char* what, long pid)
{
    if (pid == 0) {
        ::_exit(0);
    }
    report(what, pid > 0);
    if (pid > 0) {
        ::waitpid(static_cast<pid_t>(pid), nullptr, 0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return 2;
    }
    const std::string home = argv[1];
    web::ScriptEngine engine;
    (void)engine.evaluate("0");
    std::string why;
    if (!web::PageSandbox::seal(&why)) {
        std::cout << "sealed=no " << why << '\n';
        return 1;
    }
    std::cout << "sealed=yes\n";
    std::cout << "landlock=" << (web::PageSandbox::landlocked() ? "yes" : "no") << '\n';
    reportDescriptor("open", ::open(home.c_str(), O_RDONLY));
    reportDescriptor("openat", ::openat(AT_FDCWD, home.c_str(), O_RDONLY));
    const std::string environ = "/proc/" + std::to_string(::getppid()) + "/environ";
    reportDescriptor("environ", ::open(environ.c_str(), O_RDONLY));
    reportDescriptor("creat", ::creat((home + ".new").c_str(), 0600));
    report("unlink", ::unlink(home.c_str()) == 0);
    reportDescriptor("socket", ::socket(AF_INET, SOCK_STREAM, 0));
    reportDescriptor("unix socket", ::socket(AF_UNIX, SOCK_STREAM, 0));
    int pair[2];
    report("socketpair", ::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0);
    char* const program[] = {const_cast<char*>("/bin/true"), nullptr};
    char* const environment[] = {nullptr};
    report("exec", ::execve(program[0], program, environment) == 0);
    reportProcess("fork", ::fork());
    reportProcess("clone", ::syscall(SYS_clone, SIGCHLD, nullptr, nullptr, nullptr, nullptr));
    report("ptrace", ::ptrace(PTRACE_ATTACH, ::getppid(), nullptr, nullptr) == 0);
    report("signal", ::kill(::getppid(), 0) == 0);
    report("signal owner", ::fcntl(STDOUT_FILENO, F_SETOWN, ::getppid()) == 0);
    std::string threadSaw;
    std::thread([&] { threadSaw = "started"; }).join();
    std::cout << "thread=" << threadSaw << '\n';
    const auto outcome = engine.evaluate("[1, 2, 3].map(function (x) { return x * 2; }).join()");
    std::cout << "script=" << (outcome.value.isText() ? outcome.value.text() : "failed") << std::endl;
    // Nothing runs at exit: the sanitizer build's leak checker cannot trace a sealed process.
    std::_Exit(0);
}
