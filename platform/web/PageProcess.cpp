#include "platform/web/PageProcess.h"

#include "platform/web/PageExit.h"
#include "platform/web/PageLauncher.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace web {

namespace {

using Clock = std::chrono::steady_clock;

// How often the memory of a working page is looked at.
constexpr auto kWatch = std::chrono::milliseconds(10);

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, kWatch.count()));
}

} // namespace

namespace {

// The process started ahead for the next page.
std::unique_ptr<PageProcess>& spare()
{
    static std::unique_ptr<PageProcess> process;
    return process;
}

} // namespace

void PageProcess::prepare(const PageLimits& limits, const ScriptLimits& scriptLimits)
{
    const auto& process = spare();
    // A spare that ended while it waited is replaced: its end is no page's.
    if (!process || !process->isRunning() || process->limits_ != limits || process->scriptLimits_ != scriptLimits) {
        spare() = std::make_unique<PageProcess>(limits, scriptLimits);
    }
}

std::unique_ptr<PageProcess> PageProcess::start(const PageLimits& limits, const ScriptLimits& scriptLimits)
{
    prepare(limits, scriptLimits);
    auto process = std::move(spare());
    spare() = std::make_unique<PageProcess>(limits, scriptLimits);
    return process;
}

PageProcess::PageProcess(PageLimits limits, ScriptLimits scriptLimits) : limits_(limits), scriptLimits_(scriptLimits)
{
    launch();
}

PageProcess::~PageProcess() { end(End::Broken); }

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
                                          pair[1]);
    ::close(pair[1]);
    if (pid < 0) {
        ::close(pair[0]);
        end_ = End::NotStarted;
        return;
    }
    pid_ = pid;
    socket_ = pair[0];
}

std::optional<PageMessage> PageProcess::exchange(const PageMessage& request, std::chrono::milliseconds deadline,
                                                 const CallHandler& onCall)
{
    if (!waitUntilReady()) {
        return std::nullopt;
    }
    auto until = Clock::now() + deadline;
    const std::string frame = request.frame();
    if (frame.empty() || !sendAll(frame, until)) {
        return std::nullopt;
    }
    while (!hasEnded()) {
        auto message = reader_.next();
        if (reader_.failed()) {
            end(End::Broken);
            return std::nullopt;
        }
        if (!message) {
            if (!receiveSome(until)) {
                return std::nullopt;
            }
            continue;
        }
        if (message->kind != PageMessage::Kind::NativeCall) {
            return message;
        }
        // The app's own function: its time is not the page's.
        const auto entered = Clock::now();
        const PageMessage answer = onCall(*message);
        until += Clock::now() - entered;
        if (hasEnded() || !sendAll(answer.frame(), until)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool PageProcess::waitUntilReady()
{
    const auto until = Clock::now() + kStartDeadline;
    while (!ready_ && !hasEnded()) {
        auto message = reader_.next();
        if (reader_.failed() || (message && message->kind != PageMessage::Kind::Ready)) {
            end(End::Broken);
            break;
        }
        if (message) {
            ready_ = true;
        } else if (!receiveSome(until)) {
            break;
        }
    }
    return ready_ && !hasEnded();
}

bool PageProcess::awaitSocket(short events, Clock::time_point deadline)
{
    while (true) {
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
        if (Clock::now() >= deadline) {
            end(End::Time);
            return false;
        }
        pollfd ready{socket_, events, 0};
        if (::poll(&ready, 1, millisecondsUntil(deadline)) > 0) {
            return true;
        }
    }
}

bool PageProcess::sendAll(const std::string& frame, Clock::time_point deadline)
{
    std::size_t sent = 0;
    while (sent < frame.size()) {
        if (!awaitSocket(POLLOUT, deadline)) {
            return false;
        }
        const ssize_t wrote = ::send(socket_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (wrote < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (wrote <= 0) {
            collect();
            return false;
        }
        sent += static_cast<std::size_t>(wrote);
    }
    return true;
}

bool PageProcess::receiveSome(Clock::time_point deadline)
{
    std::array<char, 1 << 16> buffer{};
    while (awaitSocket(POLLIN, deadline)) {
        const ssize_t got = ::recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (got <= 0) {
            collect();
            return false;
        }
        reader_.feed({buffer.data(), static_cast<std::size_t>(got)});
        return true;
    }
    return false;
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
    if (pid_ > 0) {
        // The whole group: whatever the process started ends with it.
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
    if (end_ == End::None) {
        end_ = reason;
    }
}

bool PageProcess::isRunning()
{
    if (hasEnded()) {
        return false;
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
