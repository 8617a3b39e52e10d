#include "platform/web/PageProcess.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/web/PageExchange.h"
#include "platform/web/PageLauncher.h"
#include "platform/web/PageProcessPool.h"
#include "platform/web/shared/PageExit.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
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

std::unique_ptr<PageProcess> PageProcess::start(const PageLimits& limits, const ScriptLimits& scriptLimits)
{
    if (auto* pool = PageProcessPool::current()) {
        return pool->takeNow(limits, scriptLimits);
    }
    return std::make_unique<PageProcess>(limits, scriptLimits);
}

PageProcess::PageProcess(PageLimits limits, ScriptLimits scriptLimits) : limits_(limits), scriptLimits_(scriptLimits)
{
    launch();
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
}

std::optional<ResultReply> PageProcess::exchange(const PageMessage& request, std::chrono::milliseconds deadline,
                                                 const CallHandler& onCall)
{
    const auto until = Clock::now() + deadline;
    const auto answer = converse(request, PageMessage::Kind::Result, until, onCall);
    if (!answer) {
        return std::nullopt;
    }
    auto result = ResultReply::read(*answer);
    if (!result) {
        breach("a result that is no result");
        return std::nullopt;
    }
    return inTime(until) ? std::move(result) : std::nullopt;
}

std::optional<HtmlDocument> PageProcess::load(const std::string& address, const std::string& html,
                                              std::chrono::milliseconds deadline, const CallHandler& onCall)
{
    const auto until = Clock::now() + deadline;
    const auto answer =
        converse({PageMessage::Kind::Load, {address, html}}, PageMessage::Kind::Document, until, onCall);
    if (!answer) {
        return std::nullopt;
    }
    auto document = DocumentReply::read(*answer);
    if (!document) {
        breach("a document that is no document");
        return std::nullopt;
    }
    if (!inTime(until)) {
        return std::nullopt;
    }
    return std::move(document->document);
}

std::optional<PageMessage> PageProcess::converse(PageMessage request, PageMessage::Kind answer, Clock::time_point until,
                                                 const CallHandler& onCall)
{
    if (!waitUntilReady()) {
        return std::nullopt;
    }
    request.request = ++lastRequest_;
    const std::string frame = request.frame();
    if (frame.empty() || !send(frame, until)) {
        return std::nullopt;
    }
    while (auto message = receive(until)) {
        if (message->kind == answer && message->request == request.request) {
            return message;
        }
        const auto call = message->kind == PageMessage::Kind::NativeCall ? CallReply::read(*message) : std::nullopt;
        if (!call) {
            breach("a message of kind " + std::to_string(static_cast<int>(message->kind)) + " for request " +
                   std::to_string(message->request) + " while request " + std::to_string(request.request) + " waits");
            return std::nullopt;
        }
        // The app's own function: its time counts in the request's, so no
        // page can hold the app by calling it without end.
        PageMessage reply = onCall(*call);
        if (!hasEnded() && connection_->hasUnread()) {
            breach("a message sent before the answer to the page's call " + std::to_string(call->request));
            return std::nullopt;
        }
        reply.request = call->request;
        std::string replyFrame = reply.frame();
        if (replyFrame.empty()) {
            replyFrame = PageMessage{PageMessage::Kind::Answer,
                                     {PageMessage::kException, "the answer is too large to send"},
                                     call->request}
                             .frame();
        }
        if (hasEnded() || !send(replyFrame, until)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool PageProcess::waitUntilReady()
{
    const auto until = Clock::now() + startDeadline_;
    if (ready_ || hasEnded()) {
        return ready_ && !hasEnded();
    }
    const auto message = receive(until, End::NotStarted);
    if (message && !ReadyReply::read(*message)) {
        breach("a first message that is not Ready");
    }
    ready_ = message && !hasEnded();
    return ready_;
}

PageConnection::Watch PageProcess::watch(Clock::time_point deadline, End late)
{
    return [this, deadline, late] {
        if (pid_ > 0) {
            const auto resident = residentBytes();
            if (!resident) {
                end(End::Crashed); // the watch cannot see it: it does not run unwatched
                return false;
            }
            lastResident_ = *resident;
            if (*resident > limits_.memoryBytes) {
                end(End::Memory);
                return false;
            }
        }
        if (Clock::now() >= deadline) {
            end(late);
            return false;
        }
        return true;
    };
}

bool PageProcess::send(const std::string& frame, Clock::time_point deadline)
{
    if (hasEnded()) {
        return false;
    }
    switch (connection_->send(frame, watch(deadline, End::Time))) {
    case PageConnection::Status::Done: return true;
    case PageConnection::Status::Closed: collect(); return false;
    default: return false;
    }
}

std::optional<PageMessage> PageProcess::receive(Clock::time_point deadline, End late)
{
    if (hasEnded()) {
        return std::nullopt;
    }
    std::optional<PageMessage> message;
    switch (connection_->receive(message, watch(deadline, late))) {
    case PageConnection::Status::Done: return message;
    case PageConnection::Status::Closed: collect(); return std::nullopt;
    case PageConnection::Status::Broken: breach(connection_->error()); return std::nullopt;
    case PageConnection::Status::Stopped: return std::nullopt;
    }
    return std::nullopt;
}

void PageProcess::breach(const std::string& what)
{
    core::Log::line("page process: ended as broken: " + what);
    end(End::Broken);
}

bool PageProcess::inTime(Clock::time_point deadline)
{
    if (Clock::now() > deadline) {
        end(End::Time); // reading what the page sent is the page's time too
    }
    return !hasEnded();
}

std::optional<std::size_t> PageProcess::residentBytes() const
{
    std::ifstream statm("/proc/" + std::to_string(pid_) + "/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    if (!(statm >> size >> resident)) {
        return std::nullopt;
    }
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void PageProcess::end(End reason)
{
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
        if (auto* pool = PageProcessPool::current()) {
            pool->reap(pid_); // collecting it takes a while: not on this thread
        } else {
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
        }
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
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) {
        return true;
    }
    pid_ = -1;
    end(reasonOf(status));
    return false;
}

PageProcess::End PageProcess::reasonOf(int status) const
{
    if (WIFEXITED(status) && WEXITSTATUS(status) == page_exit::kOutOfMemory) {
        return End::Memory;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == page_exit::kNotSealed) {
        return End::NotStarted;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == page_exit::kSanitizerReport) {
        return End::Sanitizer;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
        return End::Time;
    }
    // Killed without a word (as the kernel ends a process it has no memory
    // for) while its memory was near the bound.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && lastResident_ >= limits_.memoryBytes / 4 * 3) {
        return End::Memory;
    }
    return End::Crashed;
}

void PageProcess::collect()
{
    // The socket closed: the process has ended, or is about to.
    if (pid_ <= 0) {
        end(End::Crashed); // no process: the other end went
        return;
    }
    int status = 0;
    pid_t gone = 0;
    for (int tries = 0; tries < 50 && gone == 0; ++tries) {
        gone = ::waitpid(pid_, &status, WNOHANG);
        if (gone == 0) {
            ::usleep(1000);
        }
    }
    if (gone != pid_) {
        end(End::Crashed); // still there, having let go of its socket
        return;
    }
    pid_ = -1;
    end(reasonOf(status));
}

} // namespace web
