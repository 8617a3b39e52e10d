#include "fuzz/LastingPagePool.h"

#include "fuzz/ChildProcesses.h"
#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/web/PageProcess.h"
#include "platform/web/PageWatch.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace fuzz {

namespace {

std::optional<web::PageProcessPool>& lasting()
{
    static std::optional<web::PageProcessPool> pool;
    return pool;
}

// Ends the pool's processes and collects them before the process exits.
void endPool() { lasting().reset(); }

// The name /proc gives a page process: its program's, cut to 15 bytes.
const std::string& pageProgramName()
{
    static const std::string name =
        std::filesystem::path(web::PageProcess::programPath()).filename().string().substr(0, 15);
    return name;
}

// The page processes among this process's children, but for the spare
// (the sanitizers' symbolizer, for one, is a child too).
std::vector<ChildProcesses::Child> pageProcessesBesides(pid_t spare)
{
    auto children = ChildProcesses::list();
    std::erase_if(children, [spare](const ChildProcesses::Child& child) {
        return child.pid == spare || child.name != pageProgramName();
    });
    return children;
}

// Whether the pool's worker has nothing left to do. A page process that
// has ended by then was not collected.
bool workerIdle(const web::PageProcessPool& pool)
{
    if (pool.workerBacklog() != 0) {
        return false;
    }
    if (!ChildProcesses::anyEnded()) {
        return true;
    }
    for (const auto& child : pageProcessesBesides(pool.sparePid())) {
        if (child.state == 'Z') {
            std::abort(); // a page process ended and was not collected
        }
    }
    return true;
}

// Runs the main run loop until the condition holds, looking at it every
// millisecond: a job of the worker that hands nothing back (a collected
// process) does not wake the loop. Whether it held within `timeoutMs`.
bool runUntilSeen(const std::function<bool()>& condition, int timeoutMs)
{
    auto& loop = core::RunLoop::main();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!loop.runUntil(condition, 1)) {
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
    }
    return true;
}

} // namespace

web::PageProcessPool& LastingPagePool::pool()
{
    auto& pool = lasting();
    if (!pool) {
        pool.emplace();
        static const bool ended = std::atexit(endPool) == 0;
        static_cast<void>(ended);
    }
    return *pool;
}

void LastingPagePool::settle()
{
    auto& pool = LastingPagePool::pool();
    static_cast<void>(runUntilSeen([&pool] { return pool.workerBacklog() == 0; }, kRestWithinMs));
    static_cast<void>(core::RunLoop::main().runUntilIdle());
}

void LastingPagePool::collected()
{
    auto& pool = LastingPagePool::pool();
    if (runUntilSeen([&pool] { return workerIdle(pool); }, kRestWithinMs)) {
        return;
    }
    lasting().reset();
    lasting().emplace();
}

void LastingPagePool::watchAgain()
{
    core::RunLoop::main().watch(-1, 0, web::PageWatch::kEveryMs, core::Owner::none(),
                                [](short) { web::PageWatch::lookAtAll(); });
}

} // namespace fuzz
