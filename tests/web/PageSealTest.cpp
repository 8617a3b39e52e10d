// The page process as the app starts it holds nothing of the app's: its
// socket on 3, /dev/null on 0 to 2, what its engine opened for itself, and
// none of the app's connections, files or pipes; it runs sealed (no new
// privileges, no capabilities, a seccomp filter) on every thread, in a
// process group of its own, its signals at their defaults. Sealed, a page
// program can no longer open a file in the app's home, a socket, another
// program or a new process, nor change what it holds, make itself
// dumpable or make what outlives it, nor hold memory its memory watches
// would not see, from any of its threads, those its engine started before
// the seal among them; its private memory it still maps, grows and drops.

#include "platform/web/PageProcess.h"
#include "platform/web/PageProcessPool.h"
#include "tests/support/PageAnswers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/kcmp.h>
#include <map>
#include <netinet/in.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using web::PageMessage;
using web::PageProcess;

// What /proc says each open descriptor of `pid` is ("socket:[123]", a path).
std::map<int, std::string> descriptorsOf(const std::string& pid)
{
    std::map<int, std::string> found;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + pid + "/fd", failed)) {
        std::error_code unreadable;
        const auto target = std::filesystem::read_symlink(entry.path(), unreadable);
        found[std::stoi(entry.path().filename().string())] = unreadable ? "?" : target.string();
    }
    return found;
}

// The value of a line of a status file of /proc ("NoNewPrivs"), as written.
std::string statusLine(const std::filesystem::path& status, const std::string& name)
{
    std::ifstream lines(status);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            const auto value = line.find_first_not_of(" \t", name.size() + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return {};
}

std::string statusLine(pid_t pid, const std::string& name)
{
    return statusLine(std::filesystem::path("/proc") / std::to_string(pid) / "status", name);
}

// The value of a line of each thread's status, by thread id.
std::map<std::string, std::string> threadsLine(pid_t pid, const std::string& name)
{
    std::map<std::string, std::string> found;
    std::error_code failed;
    const auto tasks = std::filesystem::path("/proc") / std::to_string(pid) / "task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, failed)) {
        found[task.path().filename().string()] = statusLine(task.path() / "status", name);
    }
    return found;
}

// Whether the signal's bit is set in a mask as /proc writes it (hexadecimal).
int signalBit(const std::string& mask, int signal)
{
    return static_cast<int>((std::stoull(mask, nullptr, 16) >> (signal - 1)) & 1);
}

// Whether descriptor `theirs` of process `pid` and `ours` of this process
// are one open file; where the kernel will not compare them, whether /proc
// names them alike (the nameless kinds, such as an eventfd, aside).
bool sameOpenFile(pid_t pid, int theirs, int ours, const std::string& target, const std::string& ourTarget)
{
    const long compared = ::syscall(SYS_kcmp, pid, ::getpid(), KCMP_FILE, theirs, ours);
    if (compared >= 0) {
        return compared == 0;
    }
    return target == ourTarget && target != "/dev/null" && !target.starts_with("anon_inode:");
}

// Descriptors of the app's kinds, open without close-on-exec, as a library
// might leave them: a file, a listening connection, a pipe, an eventfd.
class LeakyDescriptors {
public:
    explicit LeakyDescriptors(const std::filesystem::path& file)
    {
        std::ofstream(file) << "token";
        held_.push_back(::open(file.c_str(), O_RDONLY));
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in loopback{};
        loopback.sin_family = AF_INET;
        loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback);
        ::listen(listener, 1);
        held_.push_back(listener);
        int pipe[2];
        if (::pipe(pipe) == 0) {
            held_.insert(held_.end(), {pipe[0], pipe[1]});
        }
        held_.push_back(::eventfd(0, 0));
    }
    ~LeakyDescriptors()
    {
        for (const int descriptor : held_) {
            ::close(descriptor);
        }
    }
    LeakyDescriptors(const LeakyDescriptors&) = delete;
    LeakyDescriptors& operator=(const LeakyDescriptors&) = delete;

    [[nodiscard]] const std::vector<int>& held() const { return held_; }

private:
    std::vector<int> held_;
};

class PageSealTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(home_); }
    void TearDown() override { std::filesystem::remove_all(home_); }

    // The app's pool, whose worker collects the processes that end.
    const web::PageProcessPool pool_;

    const std::filesystem::path home_ =
        std::filesystem::temp_directory_path() / ("page-seal-" + std::to_string(::getpid()));
};

TEST_F(PageSealTest, ThePageProcessAsTheAppStartsItIsSealedAndHoldsNothingOfTheApps)
{
    const LeakyDescriptors leaky(home_ / "session.db");
    // A signal the app ignores and one it blocks are the page's defaults again.
    const auto ignored = std::signal(SIGUSR2, SIG_IGN);
    sigset_t blocked;
    sigset_t before;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &before);

    PageProcess page(web::PageLimits{}, {});
    ASSERT_TRUE(uitest::answersPing(page));
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    std::signal(SIGUSR2, ignored);
    const pid_t pid = page.pid();

    EXPECT_EQ(statusLine(pid, "NoNewPrivs"), "1");
    EXPECT_EQ(statusLine(pid, "Seccomp"), "2");
    EXPECT_EQ(signalBit(statusLine(pid, "SigBlk"), SIGUSR1), 0);
    EXPECT_EQ(signalBit(statusLine(pid, "SigIgn"), SIGUSR2), 0);
    EXPECT_EQ(::getpgid(pid), pid) << "the page process leads a process group of its own";

    const auto apps = descriptorsOf("self");
    const auto pages = descriptorsOf(std::to_string(pid));
    if (pages.empty() && ::access(("/proc/" + std::to_string(pid) + "/fd").c_str(), R_OK) != 0) {
        GTEST_SKIP() << "a process that cannot be dumped shows its descriptors to root alone";
    }
    std::string listing;
    for (const auto& [descriptor, target] : pages) {
        listing += std::to_string(descriptor) + " -> " + target + "\n";
    }
    SCOPED_TRACE("the page process holds:\n" + listing);
    ASSERT_TRUE(pages.contains(3));
    EXPECT_EQ(pages.at(0), "/dev/null");
    EXPECT_EQ(pages.at(1), "/dev/null");
#ifdef ZENTIVO_SANITIZED_PAGE
    // Its standard error is the write end of a pipe the app reads into its log.
    EXPECT_TRUE(pages.at(2).starts_with("pipe:"));
    const int ownPipe = 2;
#else
    EXPECT_EQ(pages.at(2), "/dev/null");
    const int ownPipe = -1;
#endif
    EXPECT_TRUE(pages.at(3).starts_with("socket:"));
    for (const int descriptor : leaky.held()) {
        ASSERT_TRUE(apps.contains(descriptor));
    }
    for (const auto& [theirs, target] : pages) {
        if (theirs == ownPipe) {
            continue;
        }
        for (const auto& [ours, ourTarget] : apps) {
            EXPECT_FALSE(sameOpenFile(pid, theirs, ours, target, ourTarget))
                << theirs << " -> " << target << " is the app's " << ours;
        }
    }
}

TEST_F(PageSealTest, EveryThreadOfThePageProcessAsTheAppStartsItIsSealed)
{
    PageProcess page(web::PageLimits{}, {});
    ASSERT_TRUE(uitest::answersPing(page));
    const pid_t pid = page.pid();
    const struct {
        const char* line;
        const char* value;
    } sealed[] = {
        {"NoNewPrivs", "1"},
        {"Seccomp", "2"},
        {"CapEff", "0000000000000000"},
        {"CapPrm", "0000000000000000"},
        {"CapBnd", "0000000000000000"},
    };
    for (const auto& c : sealed) {
        const auto threads = threadsLine(pid, c.line);
        // The engine's own threads and the memory watch's besides the main one.
        EXPECT_GE(threads.size(), 3u) << c.line;
        for (const auto& [thread, value] : threads) {
            EXPECT_EQ(value, c.value) << c.line << " of thread " << thread;
        }
    }
}

TEST_F(PageSealTest, ASealedPageProgramOpensNoFileSocketProgramOrProcessNorSharesMemoryButStillRunsScripts)
{
    const auto session = home_ / "session.db";
    std::ofstream(session) << "token";
    FILE* probe = ::popen((std::string(ZENTIVO_SEAL_PROBE) + " '" + session.string() + "'").c_str(), "r");
    ASSERT_NE(probe, nullptr);
    std::map<std::string, std::string> tried;
    char line[256];
    while (std::fgets(line, sizeof line, probe)) {
        std::string text(line);
        const auto equals = text.find('=');
        if (equals != std::string::npos) {
            tried[text.substr(0, equals)] = text.substr(equals + 1, text.find_last_not_of('\n') - equals);
        }
    }
    EXPECT_EQ(::pclose(probe), 0);

    ASSERT_EQ(tried["sealed"], "yes");
    // clang-format off
    const char* const refused[] = {
        "open", "openat", "environ", "creat", "unlink", "socket", "unix socket", "socketpair", "exec", "fork",
        "clone", "ptrace", "signal", "signal owner", "mount", "open_tree", "stat", "inotify", "dumpable", "fchmod",
        "fchown", "ftruncate", "shmget", "memfd_create", "setsid", "cpu limit", "setuid",
        // Memory held past what the memory watches see.
        "mmap shared", "mmap shared validate", "mmap shared file", "mmap huge pages", "mremap shared twice",
        "madvise pageout", "madvise cold",
    };
    // Memory of its own, as the engine uses it.
    const char* const allowed[] = {"mmap private", "madvise dontneed", "mremap private", "mmap private file"};
    // clang-format on
    // The thread started before the seal, the one that sealed, one started after.
    for (const std::string thread : {"early", "main", "late"}) {
        for (const char* what : refused) {
            EXPECT_EQ(tried[thread + "." + what], "refused") << thread << " " << what;
        }
        for (const char* what : allowed) {
            EXPECT_EQ(tried[thread + "." + what], "allowed") << thread << " " << what;
        }
    }
    EXPECT_EQ(tried["script"], "2,4,6");
    std::string kept;
    std::ifstream(session) >> kept;
    EXPECT_EQ(kept, "token");
    EXPECT_EQ(std::filesystem::status(session).permissions() & std::filesystem::perms::others_write,
              std::filesystem::perms::none);
    EXPECT_TRUE(std::filesystem::exists(session));
    EXPECT_FALSE(std::filesystem::exists(home_ / "session.db.new"));
}

} // namespace
