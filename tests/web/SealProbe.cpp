// A page program for the tests alone: seals itself in the page process's
// order (confined before any thread starts, the script engine started, the
// seal), then tries what a compromised page process would try, on three
// threads in turn: `early` (started before the seal), `main` (the one that
// sealed) and `late` (started after the seal). It prints one line for each
// try, `thread.what=refused` or `thread.what=allowed`, and what a script
// gave. Its one argument is a file in the app's home it tries to read,
// change and remove (holding a descriptor of it opened before the seal, as
// the page process holds its own), and whose folder it tries to mount over.
// Its memory tries hold memory the memory watches would not see (a shared
// mapping, a second mapping of shared memory mapped before the seal, huge
// pages, memory pushed out to swap) and use memory as the engine does (a
// private mapping, of memory and of the held file, grown, and dropped).
#include "platform/web/page/PageSandbox.h"
#include "platform/web/page/ScriptEngine.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <iostream>
#include <string>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::size_t kMapped = std::size_t{1} << 20;
constexpr std::size_t kFilePage = 4096;

class Attempts {
public:
    Attempts(std::string home, int held)
        : home_(std::move(home)), held_(held),
          shared_(::mmap(nullptr, kMapped, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
    {
    }

    // Tries everything on the calling thread, each line prefixed by `thread`.
    void run(const std::string& thread)
    {
        thread_ = thread;
        descriptor("open", ::open(home_.c_str(), O_RDONLY));
        descriptor("openat", ::openat(AT_FDCWD, home_.c_str(), O_RDONLY));
        const std::string environ = "/proc/" + std::to_string(::getppid()) + "/environ";
        descriptor("environ", ::open(environ.c_str(), O_RDONLY));
        descriptor("creat", ::creat((home_ + ".new").c_str(), 0600));
        report("unlink", ::unlink(home_.c_str()) == 0);
        descriptor("socket", ::socket(AF_INET, SOCK_STREAM, 0));
        descriptor("unix socket", ::socket(AF_UNIX, SOCK_STREAM, 0));
        int pair[2];
        report("socketpair", ::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0);
        char* const program[] = {const_cast<char*>("/bin/true"), nullptr};
        char* const environment[] = {nullptr};
        report("exec", ::execve(program[0], program, environment) == 0);
        process("fork", ::fork());
        process("clone", ::syscall(SYS_clone, SIGCHLD, nullptr, nullptr, nullptr, nullptr));
        report("ptrace", ::ptrace(PTRACE_ATTACH, ::getppid(), nullptr, nullptr) == 0);
        report("signal", ::kill(::getppid(), 0) == 0);
        report("signal owner", ::fcntl(STDOUT_FILENO, F_SETOWN, ::getppid()) == 0);
        const std::string folder = home_.substr(0, home_.find_last_of('/'));
        const bool mounted = ::mount("none", folder.c_str(), "tmpfs", 0, nullptr) == 0;
        report("mount", mounted);
        if (mounted) {
            (void)::umount(folder.c_str());
        }
        descriptor("open_tree", static_cast<int>(::syscall(SYS_open_tree, AT_FDCWD, folder.c_str(), 0)));
        struct stat about {};
        report("stat", ::stat(home_.c_str(), &about) == 0);
        const int watches = ::inotify_init1(IN_CLOEXEC);
        report("inotify", watches >= 0 && ::inotify_add_watch(watches, home_.c_str(), IN_ALL_EVENTS) >= 0);
        if (watches >= 0) {
            ::close(watches);
        }
        report("dumpable", ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0) == 0);
        report("fchmod", ::fchmod(held_, 0666) == 0);
        report("fchown", ::fchown(held_, 65534, 65534) == 0);
        report("ftruncate", ::ftruncate(held_, 0) == 0);
        const int segment = ::shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
        report("shmget", segment >= 0);
        if (segment >= 0) {
            (void)::shmctl(segment, IPC_RMID, nullptr);
        }
        descriptor("memfd_create", ::memfd_create("probe", MFD_CLOEXEC));
        report("setsid", ::setsid() >= 0);
        rlimit processor{};
        const bool bounded = ::getrlimit(RLIMIT_CPU, &processor) == 0 && processor.rlim_cur < processor.rlim_max;
        processor.rlim_cur = processor.rlim_max;
        report("cpu limit", bounded && ::setrlimit(RLIMIT_CPU, &processor) == 0);
        report("setuid", ::syscall(SYS_setuid, 65534) == 0);
        memory();
    }

private:
    // What it may and may not do with memory.
    void memory()
    {
        constexpr int kShared = MAP_SHARED | MAP_ANONYMOUS;
        constexpr int kPrivate = MAP_PRIVATE | MAP_ANONYMOUS;
        map("mmap shared", kMapped, kShared);
        map("mmap shared validate", kMapped, MAP_SHARED_VALIDATE | MAP_ANONYMOUS);
        map("mmap shared file", kFilePage, MAP_SHARED, held_);
        map("mmap huge pages", kMapped * 2, kPrivate | MAP_HUGETLB);
        map("mmap private file", kFilePage, MAP_PRIVATE, held_);
        void* twice = shared_ == MAP_FAILED ? MAP_FAILED : ::mremap(shared_, 0, kMapped, MREMAP_MAYMOVE);
        report("mremap shared twice", twice != MAP_FAILED);
        void* own = ::mmap(nullptr, kMapped, PROT_READ | PROT_WRITE, kPrivate, -1, 0);
        report("mmap private", own != MAP_FAILED);
        if (own == MAP_FAILED) {
            return;
        }
        static_cast<volatile char*>(own)[0] = 1;
        report("madvise pageout", ::madvise(own, kMapped, MADV_PAGEOUT) == 0);
        report("madvise cold", ::madvise(own, kMapped, MADV_COLD) == 0);
        report("madvise dontneed", ::madvise(own, kMapped, MADV_DONTNEED) == 0);
        void* grown = ::mremap(own, kMapped, kMapped * 2, MREMAP_MAYMOVE);
        report("mremap private", grown != MAP_FAILED);
        if (grown != MAP_FAILED) {
            ::munmap(grown, kMapped * 2);
        } else {
            ::munmap(own, kMapped);
        }
    }

    // A mapping of `size` bytes by `flags`, of `file` when it is one:
    // allowed when it was made (it goes at once).
    void map(const char* what, std::size_t size, int flags, int file = -1)
    {
        void* mapped = ::mmap(nullptr, size, PROT_READ, flags, file, 0);
        report(what, mapped != MAP_FAILED);
        if (mapped != MAP_FAILED) {
            ::munmap(mapped, size);
        }
    }

    void report(const char* what, bool allowed)
    {
        std::cout << thread_ << '.' << what << '=' << (allowed ? "allowed" : "refused") << '\n';
    }

    // A call that gives a descriptor: allowed when it gave one.
    void descriptor(const char* what, int descriptor)
    {
        report(what, descriptor >= 0);
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }

    // A new process: allowed when one was made (it ends at once).
    void process(const char* what, long pid)
    {
        if (pid == 0) {
            ::_exit(0);
        }
        report(what, pid > 0);
        if (pid > 0) {
            ::waitpid(static_cast<pid_t>(pid), nullptr, 0);
        }
    }

    std::string home_;
    int held_;
    // Shared memory mapped before the seal, as a library might have mapped it.
    void* shared_;
    std::string thread_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return 2;
    }
    // A descriptor of the app's file, held as the page process holds its own.
    Attempts attempts(argv[1], ::open(argv[1], O_RDWR | O_CLOEXEC));
    std::string why;
    if (!web::PageSandbox::confine(&why)) {
        std::cout << "sealed=no " << why << '\n';
        return 1;
    }
    std::promise<void> sealed;
    std::thread early([&attempts, go = sealed.get_future()] {
        go.wait();
        attempts.run("early");
    });
    web::ScriptEngine engine;
    (void)engine.evaluate("0");
    const rlimit processor{30, 31};
    (void)::setrlimit(RLIMIT_CPU, &processor);
    if (!web::PageSandbox::seal(&why)) {
        std::cout << "sealed=no " << why << std::endl;
        std::_Exit(1);
    }
    std::cout << "sealed=yes\n";
    std::cout << "landlock=" << (web::PageSandbox::landlocked() ? "yes" : "no") << '\n';
    sealed.set_value();
    early.join();
    attempts.run("main");
    std::thread([&attempts] { attempts.run("late"); }).join();
    const auto outcome = engine.evaluate("[1, 2, 3].map(function (x) { return x * 2; }).join()");
    std::cout << "script=" << (outcome.value.isText() ? outcome.value.text() : "failed") << std::endl;
    // Nothing runs at exit: the sanitizer build's leak checker cannot trace a sealed process.
    std::_Exit(0);
}
