#pragma once

#include "platform/web/PageLimits.h"
#include "platform/web/PageMessage.h"
#include "platform/web/PageMessageReader.h"
#include "platform/web/ScriptEngine.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace web {

// The app's side of one page process: the program `zentivo-page`, started
// when this is made (PageLauncher) with one end of a socket pair. The app
// asks it with exchange(), which waits for the answer while answering the
// page's own calls of the app's functions (they run here, on the calling
// thread, and may ask the page again). The app keeps the bounds, whatever
// the page does: a request that runs past its deadline, or a process whose
// resident memory grows past the limit (or cannot be read), ends the
// process; so does a process that sends what is not a message. A process
// that ends by itself is reported as its end says: out of memory (its own
// watch), out of time (its processor time), crashed (any other signal).
// Once ended (endReason()), every request fails at once. The process and
// its process group are killed when this goes.
class PageProcess {
public:
    // Why the process ended.
    enum class End { None, Time, Memory, Crashed, Broken, NotStarted };
    // Answers a NativeCall of the page with an Answer.
    using CallHandler = std::function<PageMessage(const PageMessage& call)>;
    // How long a process may take to start, however busy the machine.
    static constexpr std::chrono::seconds kStartDeadline{30};

    // A process for a page with these bounds: the one started ahead when
    // its bounds are these (starting a process takes a while, and so the next
    // one starts now, to be ready by the next page), else a new one.
    [[nodiscard]] static std::unique_ptr<PageProcess> start(const PageLimits& limits,
                                                            const ScriptLimits& scriptLimits = {});
    // Starts the process for the next page now, unless one with these
    // bounds is started already: a page on its way will not wait for it.
    static void prepare(const PageLimits& limits, const ScriptLimits& scriptLimits = {});
    PageProcess(PageLimits limits, ScriptLimits scriptLimits);
    ~PageProcess();
    PageProcess(const PageProcess&) = delete;
    PageProcess& operator=(const PageProcess&) = delete;

    // Sends the request and gives the page's answer; nothing once the
    // process has ended, or when it ends on the way.
    [[nodiscard]] std::optional<PageMessage> exchange(const PageMessage& request, std::chrono::milliseconds deadline,
                                                      const CallHandler& onCall);

    // Waits until the process has started (its start is not the page's
    // time: it has kStartDeadline); false when it did not.
    bool waitUntilReady();

    // Ends the process for `reason` (unless it ended already) and collects it.
    void end(End reason);

    [[nodiscard]] bool hasEnded() const { return end_ != End::None; }
    // Whether the process is still there; one that ended by itself is
    // collected, with why.
    bool isRunning();
    [[nodiscard]] End endReason() const { return end_; }
    // How a person is told why the page ended: "the page ran out of time".
    [[nodiscard]] static std::string describe(End end);
    [[nodiscard]] const PageLimits& limits() const { return limits_; }
    // The process's id while it runs; -1 after.
    [[nodiscard]] pid_t pid() const { return pid_; }

    // Where the page program is: ZENTIVO_PAGE_PROGRAM when set, else the
    // one built beside the app.
    [[nodiscard]] static std::string programPath();

private:
    void launch();
    // Waits until the socket is ready for `events` (POLLIN, POLLOUT), watching
    // the deadline and the process's memory; false once the process has ended.
    bool awaitSocket(short events, std::chrono::steady_clock::time_point deadline);
    bool sendAll(const std::string& frame, std::chrono::steady_clock::time_point deadline);
    // Reads what has come, waiting for it until the deadline; false once
    // the process has ended.
    bool receiveSome(std::chrono::steady_clock::time_point deadline);
    // The process's resident memory; nothing when it cannot be read.
    [[nodiscard]] std::optional<std::size_t> residentBytes() const;
    // The process is gone by itself: why, from how it ended.
    void collect();
    // Why a process that ended with `status` (as waitpid gives it) ended.
    [[nodiscard]] End reasonOf(int status) const;

    PageLimits limits_;
    ScriptLimits scriptLimits_;
    pid_t pid_ = -1;
    int socket_ = -1;
    PageMessageReader reader_;
    End end_ = End::None;
    bool ready_ = false;
    // The last resident memory the watch saw.
    std::size_t lastResident_ = 0;
};

} // namespace web
