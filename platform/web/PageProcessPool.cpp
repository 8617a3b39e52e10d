#include "platform/web/PageProcessPool.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/web/PageProcess.h"
#include "platform/web/PageWatch.h"
#include "platform/web/shared/PageReplies.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <string>
#include <sys/wait.h>
#include <utility>

namespace web {

namespace {

// The pools alive, in order of their making: the last is current.
std::vector<PageProcessPool*>& livePools()
{
    static std::vector<PageProcessPool*> pools;
    return pools;
}

// Processes ended while no pool was there, for the next one to collect.
std::vector<pid_t>& uncollected()
{
    static std::vector<pid_t> pids;
    return pids;
}

// A process handed between threads in a copyable task.
using Boxed = std::shared_ptr<std::unique_ptr<PageProcess>>;

} // namespace

PageProcessPool::PageProcessPool() : self_(std::make_shared<PageProcessPool*>(this))
{
    livePools().push_back(this);
    for (const pid_t pid : std::exchange(uncollected(), {})) {
        reap(pid);
    }
    // A tick of real time with no descriptor, whatever clock the loop keeps.
    watch_ = core::RunLoop::main().watch(-1, 0, PageWatch::kEveryMs, self_, [](short) { PageWatch::lookAtAll(); });
}

PageProcessPool::~PageProcessPool()
{
    core::RunLoop::main().unwatch(watch_);
    self_.reset();
    // Its processes end while it is still there: the current pool's worker
    // (its own when it is current) collects them, and what it was asked to
    // before, before it goes.
    waiting_.clear();
    pinged_.clear();
    spare_.reset();
    std::erase(livePools(), this);
}

PageProcessPool* PageProcessPool::current() { return livePools().empty() ? nullptr : livePools().back(); }

void PageProcessPool::collect(pid_t pid)
{
    auto* pool = current();
    if (pool == nullptr) {
        uncollected().push_back(pid);
        return;
    }
    pool->reap(pid);
}

void PageProcessPool::prepare(const PageLimits& limits, const ScriptLimits& scriptLimits)
{
    const Bounds bounds{limits, scriptLimits};
    if (hasSpareFor(bounds) || startsOneLeftOver(bounds)) {
        return; // the next page has its process, or one on its way
    }
    spare_.reset();
    startOnWorker(bounds);
}

void PageProcessPool::take(const PageLimits& limits, const ScriptLimits& scriptLimits, core::Owner owner, Taken taken)
{
    const Bounds bounds{limits, scriptLimits};
    if (hasSpareFor(bounds)) {
        handOver(std::move(spare_), {bounds, std::move(owner), std::move(taken)});
        prepare(limits, scriptLimits);
        return;
    }
    const bool leftOver = startsOneLeftOver(bounds);
    waiting_.push_back({bounds, std::move(owner), std::move(taken)});
    if (!leftOver) {
        startOnWorker(bounds);
    }
}

bool PageProcessPool::hasSpareFor(const Bounds& bounds)
{
    return spare_ && spareBounds_ == bounds && spare_->isRunning();
}

bool PageProcessPool::startsOneLeftOver(const Bounds& bounds) const
{
    const auto startingNow = std::count(starting_.begin(), starting_.end(), bounds);
    const auto asked = std::count_if(waiting_.begin(), waiting_.end(),
                                     [&bounds](const Waiting& waiting) { return waiting.bounds == bounds; });
    return startingNow > asked;
}

void PageProcessPool::startOnWorker(const Bounds& bounds)
{
    starting_.push_back(bounds);
    worker_.run(self_, "start a page process", [this, bounds] {
        // A start that throws still hands back a process, one that could not
        // start: the pages waiting for it hear so instead of waiting on.
        const Boxed box = std::make_shared<std::unique_ptr<PageProcess>>();
        try {
            *box = std::make_unique<PageProcess>(bounds.limits, bounds.scriptLimits);
        } catch (const std::exception& error) {
            core::Log::line(std::string("page process pool: a page process could not start: ") + error.what());
            *box = PageProcess::notStarted(bounds.limits, bounds.scriptLimits);
        }
        return core::WorkerThread::HandBack([this, bounds, box] { started(bounds, std::move(*box)); });
    });
}

void PageProcessPool::started(const Bounds& bounds, std::unique_ptr<PageProcess> process)
{
    if (const auto it = std::find(starting_.begin(), starting_.end(), bounds); it != starting_.end()) {
        starting_.erase(it);
    }
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->bounds != bounds || !it->owner.alive()) {
            continue;
        }
        Waiting waiting = std::move(*it);
        waiting_.erase(it);
        handOver(std::move(process), std::move(waiting));
        prepare(bounds.limits, bounds.scriptLimits);
        return;
    }
    // Pages that stopped waiting are forgotten.
    std::erase_if(waiting_, [](const Waiting& waiting) { return !waiting.owner.alive(); });
    if (!spare_) {
        spare_ = std::move(process);
        spareBounds_ = bounds;
    }
}

void PageProcessPool::handOver(std::unique_ptr<PageProcess> process, Waiting waiting)
{
    PageProcess* pinged = process.get();
    pinged_.push_back(std::move(process));
    pinged->ping(kPingDeadline, core::whileAlive(self_, [this, pinged, waiting = std::move(waiting)](bool answered) {
                     handedOver(pinged, answered, waiting);
                 }));
}

void PageProcessPool::handedOver(PageProcess* process, bool answered, Waiting waiting)
{
    const auto it = std::find_if(pinged_.begin(), pinged_.end(),
                                 [process](const std::unique_ptr<PageProcess>& held) { return held.get() == process; });
    if (it == pinged_.end()) {
        return;
    }
    std::unique_ptr<PageProcess> handed = std::move(*it);
    pinged_.erase(it);
    if (answered || waiting.again) {
        waiting.owner.run([&] { waiting.taken(std::move(handed)); });
        return;
    }
    // Stopped, gone or silent before its first answer: no page's doing. A
    // process of its own starts for the page that waits.
    handed.reset();
    if (!waiting.owner.alive()) {
        return;
    }
    waiting.again = true;
    const Bounds bounds = waiting.bounds;
    waiting_.push_front(std::move(waiting));
    startOnWorker(bounds);
}

void PageProcessPool::readDocument(PageMessage answer, core::Owner owner, DocumentRead read,
                                   core::WorkerThread::Failed failed)
{
    const auto message = std::make_shared<PageMessage>(std::move(answer));
    worker_.run(
        std::move(owner), "read a page's document",
        [message, read = std::move(read)] {
            auto reply = DocumentReply::read(*message);
            message->fields.clear();
            const auto document = std::make_shared<std::optional<HtmlDocument>>(
                reply ? std::optional<HtmlDocument>(std::move(reply->document)) : std::nullopt);
            return core::WorkerThread::HandBack([document, read] { read(std::move(*document)); });
        },
        std::move(failed));
}

void PageProcessPool::reap(pid_t pid)
{
    worker_.run(core::Owner::none(), "collect page process " + std::to_string(pid), [pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return core::WorkerThread::HandBack();
    });
}

pid_t PageProcessPool::sparePid() const { return spare_ ? spare_->pid() : -1; }

std::size_t PageProcessPool::workerBacklog() const { return worker_.backlog(); }

} // namespace web
