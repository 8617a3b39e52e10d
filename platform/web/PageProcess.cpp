#include "platform/web/PageProcess.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/web/PageExchange.h"
#include "platform/web/PageLauncher.h"
#include "platform/web/PageProcessPool.h"
#include "platform/web/PageUse.h"
#include "platform/web/PageWatch.h"
#include "platform/web/shared/PageExit.h"

#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace web {

void PageProcess::prepare(const PageLimits& limits, const ScriptLimits& scriptLimits)
{
    if (auto* pool = PageProcessPool::current()) {
        pool->prepare(limits, scriptLimits);
    }
}

PageProcess::PageProcess(PageLimits limits, ScriptLimits scriptLimits) : limits_(limits), scriptLimits_(scriptLimits)
{
    launch();
}

std::unique_ptr<PageProcess> PageProcess::notStarted(PageLimits limits, ScriptLimits scriptLimits)
{
    return std::unique_ptr<PageProcess>(new PageProcess(limits, scriptLimits, End::NotStarted));
}

PageProcess::PageProcess(PageLimits limits, ScriptLimits scriptLimits, End end)
    : limits_(limits), scriptLimits_(scriptLimits), end_(end)
{
}

PageProcess::PageProcess(PageLimits limits, ScriptLimits scriptLimits, int socket)
    : limits_(limits), scriptLimits_(scriptLimits),
      connection_(std::make_unique<PageConnection>(socket, &PageReplyBounds::largestFrame))
{
}

PageProcess::~PageProcess()
{
    if (pending_) {
        (void)pending_->abandon(); // nobody is left to hear it
        pending_.reset();
    }
    end(End::Broken);
}

void PageProcess::exchangeLater(const PageMessage& request, std::chrono::milliseconds deadline, CallHandler onCall,
                                Answered answered)
{
    beginExchange(std::make_shared<PageExchange>(*this, request, deadline, std::move(onCall), std::move(answered)));
}

void PageProcess::loadLater(PageMessage load, std::chrono::milliseconds deadline, CallHandler onCall, Loaded loaded)
{
    beginExchange(std::make_shared<PageExchange>(*this, std::move(load), deadline, std::move(onCall), nullptr,
                                                 std::move(loaded)));
}

void PageProcess::ping(std::chrono::milliseconds deadline, std::function<void(bool answered)> answered)
{
    pinging_ = !hasEnded() && !pending_;
    exchangeLater(
        {PageMessage::Kind::Ping, {}}, deadline,
        [](const CallReply&) {
            return PageMessage{PageMessage::Kind::Answer, {PageMessage::kException, "the page is not loaded"}};
        },
        [answered = std::move(answered)](std::optional<PageMessage> answer) {
            answered(answer && ResultReply::read(*answer));
        });
}

void PageProcess::beginExchange(std::shared_ptr<PageExchange> exchange)
{
    if (hasEnded() || pending_) {
        if (auto unheard = exchange->abandon()) {
            core::RunLoop::main().post(std::move(unheard));
        }
        return;
    }
    pending_ = std::move(exchange);
    pending_->begin();
}

std::shared_ptr<PageExchange> PageProcess::finishExchange() { return std::move(pending_); }

std::string PageProcess::programPath()
{
    if (const char* set = std::getenv("ZENTIVO_PAGE_PROGRAM"); set && *set) {
        return set;
    }
    return ZENTIVO_PAGE_PROGRAM_PATH;
}

std::string PageProcess::describe(End end)
{
    switch (end) {
    case End::None: return {};
    case End::Time: return "the page ran out of time";
    case End::Memory: return "the page ran out of memory";
    case End::Crashed: return "the page's process crashed";
    case End::Broken: return "the page's process did not answer as it must";
    case End::NotStarted: return "the page's process could not start";
    case End::Sanitizer: return "the page's process stopped on a sanitizer report";
    case End::Threads: return "the page started too many threads";
    }
    return {};
}

void PageProcess::launch()
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        end_ = End::NotStarted;
        return;
    }
    const pid_t pid = PageLauncher::spawn(programPath(),
                                          {"--memory-bytes", std::to_string(limits_.memoryBytes), "--cpu-seconds",
                                           std::to_string(limits_.processorSeconds), "--script-ms",
                                           std::to_string(scriptLimits_.time.count()), "--script-memory-bytes",
                                           std::to_string(scriptLimits_.memoryBytes)},
                                          pair[1], errors_.writeEnd());
    errors_.started(pid);
    ::close(pair[1]);
    if (pid < 0) {
        ::close(pair[0]);
        end_ = End::NotStarted;
        return;
    }
    pid_ = pid;
    connection_ = std::make_unique<PageConnection>(pair[0], &PageReplyBounds::largestFrame);
    PageWatch::add(*this); // last: the watch may look at it from now on
}

void PageProcess::breach(const std::string& what)
{
    core::Log::line("page process: ended as broken: " + what);
    end(End::Broken);
}

bool PageProcess::withinItsBounds()
{
    if (hasEnded() || pid_ <= 0) {
        return !hasEnded();
    }
    const auto use = PageUse::of(pid_);
    if (!use) {
        end(End::Crashed); // the watch cannot see it: it does not run unwatched
        return false;
    }
    if (use->exited) {
        return isRunning(); // collected with why it ended; what it held is none now
    }
    lastHeld_ = use->heldBytes();
    if (lastHeld_ > limits_.memoryBytes) {
        end(End::Memory);
    } else if (use->threads > kMostThreads) {
        end(End::Threads);
    }
    return !hasEnded();
}

void PageProcess::holdToBounds()
{
    const bool asked = isExchanging();
    if (withinItsBounds() || asked || !ended_) {
        return; // a request under way hears of the end itself
    }
    core::RunLoop::main().post(std::move(ended_));
}

void PageProcess::end(End reason)
{
    PageWatch::remove(*this);
    if (pending_) {
        auto unheard = pending_->abandon();
        pending_.reset();
        if (unheard) {
            core::RunLoop::main().post(std::move(unheard));
        }
    }
    if (pid_ > 0) {
        // The whole group: whatever the process started ends with it.
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        PageProcessPool::collect(pid_); // collecting it takes a while: not on this thread
        pid_ = -1;
    }
    if (connection_) {
        connection_->close();
    }
    if (end_ == End::None) {
        end_ = pinging_ ? End::NotStarted : reason;
    }
#ifdef ZENTIVO_SANITIZED_PAGE
    if (end_ == End::Sanitizer) {
        // The app stops with it: the report goes to standard error even where
        // the log was captured (a fuzz target's), or it would be lost.
        core::Log::stopCapture();
    }
#endif
    errors_.flush(end_ == End::Sanitizer);
#ifdef ZENTIVO_SANITIZED_PAGE
    if (end_ == End::Sanitizer) {
        core::Log::line("a page process stopped on a sanitizer report (in the lines above): the app stops with it");
        std::abort();
    }
#endif
}

bool PageProcess::isRunning()
{
    if (hasEnded()) {
        return false;
    }
    if (pid_ <= 0) {
        return true; // no process of its own: its socket is the page
    }
    const auto ended = howItEnded();
    if (!ended) {
        return true;
    }
    end(reasonOf(*ended));
    return false;
}

std::optional<siginfo_t> PageProcess::howItEnded() const
{
    siginfo_t info{};
    // Read, not collected: its end goes to the pool's worker, which collects it.
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid_) {
        return std::nullopt;
    }
    return info;
}

PageProcess::End PageProcess::reasonOf(const siginfo_t& ended) const
{
    const bool exited = ended.si_code == CLD_EXITED;
    if (exited && ended.si_status == page_exit::kOutOfMemory) {
        return End::Memory;
    }
    if (exited && ended.si_status == page_exit::kNotSealed) {
        return End::NotStarted;
    }
    if (exited && ended.si_status == page_exit::kSanitizerReport) {
        return End::Sanitizer;
    }
    if (exited) {
        return End::Crashed;
    }
    if (ended.si_status == SIGXCPU) {
        return End::Time;
    }
    // Killed without a word (as the kernel ends a process it has no memory
    // for) while its memory was near the bound.
    if (ended.si_status == SIGKILL && lastHeld_ >= limits_.memoryBytes / 4 * 3) {
        return End::Memory;
    }
    return End::Crashed;
}

void PageProcess::gone()
{
    // The socket closed: the process has ended, or is about to.
    if (pid_ <= 0) {
        end(End::Crashed); // no process: the other end went
        return;
    }
    std::optional<siginfo_t> ended;
    for (int tries = 0; tries < 50 && !ended; ++tries) {
        ended = howItEnded();
        if (!ended) {
            ::usleep(1000);
        }
    }
    // Still there, having let go of its socket: crashed.
    end(ended ? reasonOf(*ended) : End::Crashed);
}

} // namespace web
