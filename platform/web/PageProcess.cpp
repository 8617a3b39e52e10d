#include "platform/web/PageProcess.h"

#include "platform/core/RunLoop.h"
#include "platform/web/PageExchange.h"
#include "platform/web/PageProcessPool.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace web {

namespace {

using Clock = std::chrono::steady_clock;

// How often the memory of a working page is looked at.
constexpr auto kWatch = std::chrono::milliseconds(10);
// The descriptor the page program reads its requests from.
constexpr int kPageSocket = 3;

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, kWatch.count()));
}

} // namespace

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
    if (hasEnded() || pending_) {
        core::RunLoop::main().post([answered = std::move(answered)] { answered(std::nullopt); });
        return;
    }
    pending_ = std::make_shared<PageExchange>(*this, request, deadline, std::move(onCall), std::move(answered));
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
    const std::string program = programPath();
    const std::string memory = std::to_string(limits_.memoryBytes);
    const std::string seconds = std::to_string(limits_.processorSeconds);
    const std::string scriptTime = std::to_string(scriptLimits_.time.count());
    const std::string scriptMemory = std::to_string(scriptLimits_.memoryBytes);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()),      const_cast<char*>("--memory-bytes"),
                               const_cast<char*>(memory.c_str()),       const_cast<char*>("--cpu-seconds"),
                               const_cast<char*>(seconds.c_str()),      const_cast<char*>("--script-ms"),
                               const_cast<char*>(scriptTime.c_str()),   const_cast<char*>("--script-memory-bytes"),
                               const_cast<char*>(scriptMemory.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pair[1], kPageSocket);
    // The page writes nothing where the app draws its window.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The app's settings (its service, its merchant's key file) are none of the page's business.
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (std::string_view(*variable).rfind("ZENTIVO_", 0) != 0) {
            environment.push_back(*variable);
        }
    }
    environment.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    if (failed != 0) {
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
    const auto until = Clock::now() + deadline;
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
        // The app's own function: its time counts in the request's, so no
        // page can hold the app by calling it without end.
        const PageMessage answer = onCall(*message);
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
        if (residentBytes() > limits_.memoryBytes) {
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

std::size_t PageProcess::residentBytes() const
{
    std::ifstream statm("/proc/" + std::to_string(pid_) + "/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void PageProcess::end(End reason)
{
    if (pending_) {
        auto answered = pending_->abandon();
        pending_.reset();
        if (answered) {
            core::RunLoop::main().post([answered = std::move(answered)] { answered(std::nullopt); });
        }
    }
    if (pid_ > 0) {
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
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
    if (end_ == End::None) {
        end_ = reason;
    }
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
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
        end(End::Time);
    } else if (WIFSIGNALED(status)) {
        // Past its data limit the engine cannot allocate, and stops.
        end(End::Memory);
    } else {
        end(End::Crashed);
    }
}

} // namespace web
