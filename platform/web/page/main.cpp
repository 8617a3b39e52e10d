// The page process: parses one web page and runs its scripts for the app,
// which started it with one end of a socket pair as descriptor 3. What the
// page may use is bounded here, before the first request is read: its
// processor time, and the data it may map beyond what the engine itself
// needs to start.
#include "platform/web/page/PageServer.h"
#include "platform/web/page/ScriptEngine.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kSocket = 3;

// The process's mapped data now (VmData), in bytes; 0 when unknown.
std::size_t mappedData()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmData:", 0) == 0) {
            return static_cast<std::size_t>(std::strtoull(line.c_str() + 7, nullptr, 10)) * 1024;
        }
    }
    return 0;
}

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
    // What the engine maps to start is not the page's.
    auto engine = std::make_unique<web::ScriptEngine>(limits);
    (void)engine->evaluate("0");
    limit(RLIMIT_DATA, mappedData() + memoryBytes, mappedData() + memoryBytes);
    limit(RLIMIT_CPU, cpuSeconds, cpuSeconds + 1);
    web::PageServer server(kSocket, std::move(engine));
    return server.run();
}
