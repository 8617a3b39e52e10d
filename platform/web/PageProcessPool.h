#pragma once

#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/core/WorkerThread.h"
#include "platform/web/PageLimits.h"
#include "platform/web/shared/HtmlDocument.h"
#include "platform/web/shared/PageMessage.h"
#include "platform/web/shared/ScriptLimits.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace web {

class PageProcess;

// The page processes of the app: the spare started ahead for the next
// page, and a worker thread (core::WorkerThread) that starts processes and
// collects ended ones, so that neither holds the main thread. What the
// worker did comes back on the main run loop. The app owns one (its process object, or a test's
// stage); while it lives it is current() and web views take their
// processes from it: no page process is started, read or collected
// otherwise. A pool made while another lives stands in for it until it
// goes; pools may go in any order, and the one current is always the last
// made of those still there. Each process is handed out once it has answered a
// ping within kPingDeadline: one that ends or stays silent before that (a
// spare stopped or gone while it waited, a start that failed) is replaced
// once, and the page is handed the replacement. The worker also reads the
// pages' documents, off the main thread. While the pool lives, the app's
// watch looks at every page process every PageWatch::kEveryMs on the main
// run loop, whether or not a request is under way. Main thread only, but
// for the worker's own work.
class PageProcessPool {
public:
    // Hears the process it asked for, on the main run loop.
    using Taken = std::function<void(std::unique_ptr<PageProcess> process)>;
    // Hears a page's document (nothing when the bytes are none).
    using DocumentRead = std::function<void(std::optional<HtmlDocument> document)>;

    // How long a process that has started may take to answer a ping.
    static constexpr std::chrono::milliseconds kPingDeadline{500};

    PageProcessPool();
    ~PageProcessPool();
    PageProcessPool(const PageProcessPool&) = delete;
    PageProcessPool& operator=(const PageProcessPool&) = delete;

    // The pool the app owns now; null when none (a page then cannot start).
    [[nodiscard]] static PageProcessPool* current();
    // Collects the ended process `pid` (sent its kill already) on the
    // current pool's worker; with none (a process that outlived its pool
    // as the app goes), the next pool made collects it.
    static void collect(pid_t pid);

    // Starts the spare for these bounds, unless it is there or starting.
    void prepare(const PageLimits& limits, const ScriptLimits& scriptLimits);
    // Hands over a process for these bounds: the spare when it is there,
    // else the one starting, else one started now; the next spare starts.
    // `taken` runs on the main run loop while `owner` lives.
    void take(const PageLimits& limits, const ScriptLimits& scriptLimits, core::Owner owner, Taken taken);
    // Reads the document a page process answered with on the worker;
    // `read` hears it on the main run loop while `owner` lives, or `failed`
    // why the reading failed.
    void readDocument(PageMessage answer, core::Owner owner, DocumentRead read, core::WorkerThread::Failed failed);

    // Whether the spare is there, started (for tests and the benchmark).
    [[nodiscard]] bool hasSpare() const { return spare_ != nullptr; }
    // The spare's process id; -1 when there is none (for tests).
    [[nodiscard]] pid_t sparePid() const;
    // Processes being started or collected on the worker now.
    [[nodiscard]] std::size_t workerBacklog() const;

private:
    struct Bounds {
        PageLimits limits;
        ScriptLimits scriptLimits;
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };

    // Pages waiting for a process, in order of asking; `again` once the
    // process first started for it did not answer.
    struct Waiting {
        Bounds bounds;
        core::Owner owner;
        Taken taken;
        bool again = false;
    };

    // Whether the spare is there for these bounds, still running.
    [[nodiscard]] bool hasSpareFor(const Bounds& bounds);
    // Whether more processes for these bounds are starting than pages wait
    // for: the next page will have one of them.
    [[nodiscard]] bool startsOneLeftOver(const Bounds& bounds) const;
    // Starts a process for `bounds` on the worker; `started` hears it on the main run loop.
    void startOnWorker(const Bounds& bounds);
    void started(const Bounds& bounds, std::unique_ptr<PageProcess> process);
    // Pings the process, then hands it to the page that waits (handedOver).
    void handOver(std::unique_ptr<PageProcess> process, Waiting waiting);
    void handedOver(PageProcess* process, bool answered, Waiting waiting);
    // Collects the ended process `pid` on the worker.
    void reap(pid_t pid);

    // The spare, started, and its bounds.
    std::unique_ptr<PageProcess> spare_;
    Bounds spareBounds_;
    // Starts under way on the worker, by bounds, in order.
    std::vector<Bounds> starting_;
    std::deque<Waiting> waiting_;
    // Processes asked whether they answer, before they are handed out.
    std::vector<std::unique_ptr<PageProcess>> pinged_;
    // What lives while the pool does: work coming back finds it gone.
    std::shared_ptr<PageProcessPool*> self_;
    // The app's watch over its page processes, on the main run loop.
    core::RunLoop::WatchId watch_ = 0;

    core::WorkerThread worker_;
};

} // namespace web
