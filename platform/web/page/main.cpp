// The page process: parses one web page and runs its scripts for the app,
// which started it with one end of a socket pair as descriptor 3 and
// nothing else of its own. What the page may use is bounded here: the
// sandbox (PageSandbox) is confined first, before any thread starts, so that
// every thread inherits it; once the script engine has started and before
// the first request is read, the process's processor time is bounded, the
// seal leaves every thread its socket and its memory alone, and a watch of
// its own (besides the app's) bounds its resident memory and page tables.
#include "platform/web/page/PageMemoryWatch.h"
#include "platform/web/page/PageSandbox.h"
#include "platform/web/page/PageServer.h"
#include "platform/web/page/ScriptEngine.h"
#include "platform/web/shared/PageExit.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kSocket = 3;

std::size_t option(int argc, char** argv, const char* name, std::size_t fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return static_cast<std::size_t>(std::strtoull(argv[i + 1], nullptr, 10));
        }
    }
    return fallback;
}

void limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit bound{soft, hard};
    (void)setrlimit(resource, &bound);
}

// A process that could not seal itself serves no page: it says why on its
// standard error and ends.
[[noreturn]] void notSealed(const std::string& why)
{
    const std::string line = "zentivo-page: not sealed: " + why + "\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    std::_Exit(web::page_exit::kNotSealed);
}

} // namespace

int main(int argc, char** argv)
{
    const pid_t parent = getppid();
    (void)prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
        return 0; // the app is gone already
    }
    const std::size_t memoryBytes = option(argc, argv, "--memory-bytes", std::size_t{512} << 20);
    const std::size_t cpuSeconds = option(argc, argv, "--cpu-seconds", 30);
    web::ScriptLimits limits;
    limits.time = std::chrono::milliseconds(option(argc, argv, "--script-ms", 1000));
    limits.memoryBytes = option(argc, argv, "--script-memory-bytes", limits.memoryBytes);
    const int status = web::PageMemoryWatch::open();
    if (status < 0) {
        notSealed("its memory cannot be read");
    }
    std::string why;
    if (!web::PageSandbox::confine(&why)) {
        notSealed(why);
    }
    // The engine starts (with threads of its own), and runs once, before the
    // process is sealed: what it maps and reads to start is not the page's.
    auto engine = std::make_unique<web::ScriptEngine>(limits);
    (void)engine->evaluate("String(new Date(0))"); // and reads the time zone it will show dates in
    limit(RLIMIT_CPU, cpuSeconds, cpuSeconds + 1);
    if (!web::PageSandbox::seal(&why)) {
        notSealed(why);
    }
    web::PageMemoryWatch::start(status, memoryBytes);
    web::PageServer server(kSocket, std::move(engine));
    // Nothing runs at exit: a sealed process could not report on itself
    // (the leak checker of the sanitizer build must trace it).
    std::_Exit(server.run());
}
