#pragma once

#include "platform/core/Owner.h"
#include "platform/web/PageLimits.h"
#include "platform/web/shared/ScriptLimits.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace web {

class PageProcess;

// The page processes of the app: the spare started ahead for the next
// page, and a worker thread that starts processes and collects ended ones,
// so that neither holds the main thread. What the worker did comes back on
// the main run loop. The app owns one (its process object, or a test's
// stage); while it lives it is current() and web views take their
// processes from it. Main thread only, but for the worker's own work.
class PageProcessPool {
public:
    // Hears the process it asked for, on the main run loop.
    using Taken = std::function<void(std::unique_ptr<PageProcess> process)>;

    PageProcessPool();
    ~PageProcessPool();
    PageProcessPool(const PageProcessPool&) = delete;
    PageProcessPool& operator=(const PageProcessPool&) = delete;

    // The pool the app owns now; null when none (each page then starts
    // its process itself, on the calling thread).
    [[nodiscard]] static PageProcessPool* current();

    // Starts the spare for these bounds, unless it is there or starting.
    void prepare(const PageLimits& limits, const ScriptLimits& scriptLimits);
    // Hands over a process for these bounds: the spare when it is there,
    // else the one starting, else one started now; the next spare starts.
    // `taken` runs on the main run loop while `owner` lives.
    void take(const PageLimits& limits, const ScriptLimits& scriptLimits, core::Owner owner, Taken taken);
    // The same, waiting for the start on this thread (a script run before
    // any page loaded needs its process at once).
    [[nodiscard]] std::unique_ptr<PageProcess> takeNow(const PageLimits& limits, const ScriptLimits& scriptLimits);
    // Collects the ended process `pid` (sent its kill already) on the worker.
    void reap(pid_t pid);

    // Whether the spare is there, started (for tests and the benchmark).
    [[nodiscard]] bool hasSpare() const { return spare_ != nullptr; }
    // Processes being started or collected on the worker now.
    [[nodiscard]] std::size_t workerBacklog() const;

private:
    struct Bounds {
        PageLimits limits;
        ScriptLimits scriptLimits;
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };

    // Starts a process for `bounds` on the worker; `started` hears it on the main run loop.
    void startOnWorker(const Bounds& bounds);
    void started(const Bounds& bounds, std::unique_ptr<PageProcess> process);
    void runOnWorker(std::function<void()> job);
    void work();

    // The spare, started, and its bounds.
    std::unique_ptr<PageProcess> spare_;
    Bounds spareBounds_;
    // Starts under way on the worker, by bounds, in order.
    std::vector<Bounds> starting_;
    // Pages waiting for a process, in order of asking.
    struct Waiting {
        Bounds bounds;
        core::Owner owner;
        Taken taken;
    };
    std::deque<Waiting> waiting_;
    // What lives while the pool does: work coming back finds it gone.
    std::shared_ptr<PageProcessPool*> self_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::size_t busy_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace web
