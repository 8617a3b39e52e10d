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

class PageExchange;

// The app's side of one page process: the program `zentivo-page`, started
// when this is made, with one end of a socket pair. The app asks it with
// exchange(), which waits for the answer while answering the page's own
// calls of the app's functions (they run here, on the calling thread, and
// may ask the page again), or with exchangeLater(), which waits for
// nothing: the main run loop carries the conversation on. The app, not the page, keeps the bounds: a
// request that runs past its deadline, or a process whose resident memory
// grows past the limit, ends the process; so does a process that sends
// what is not a message. Once ended (endReason()), every request fails at
// once. The process is killed when this goes.
class PageProcess {
public:
    // Why the process ended.
    enum class End { None, Time, Memory, Crashed, Broken, NotStarted };
    // Answers a NativeCall of the page with an Answer.
    using CallHandler = std::function<PageMessage(const PageMessage& call)>;
    // Hears the page's answer to a request made without waiting; nothing
    // once the process has ended.
    using Answered = std::function<void(std::optional<PageMessage> answer)>;
    // How long a process may take to start, however busy the machine.
    static constexpr std::chrono::seconds kStartDeadline{30};

    // A process for a page with these bounds, started on this thread: the
    // spare of the app's pool (PageProcessPool) when it is there, else a new one.
    [[nodiscard]] static std::unique_ptr<PageProcess> start(const PageLimits& limits,
                                                            const ScriptLimits& scriptLimits = {});
    // Has the app's pool start the process for the next page now, unless
    // one with these bounds is there already: a page on its way will not wait for it.
    static void prepare(const PageLimits& limits, const ScriptLimits& scriptLimits = {});
    PageProcess(PageLimits limits, ScriptLimits scriptLimits);
    ~PageProcess();
    PageProcess(const PageProcess&) = delete;
    PageProcess& operator=(const PageProcess&) = delete;

    // Sends the request and gives the page's answer; nothing once the
    // process has ended, or when it ends on the way.
    [[nodiscard]] std::optional<PageMessage> exchange(const PageMessage& request, std::chrono::milliseconds deadline,
                                                      const CallHandler& onCall);

    // The same without waiting: the request goes out, and the page's calls
    // and its answer are read, as the main run loop finds them on the
    // socket; `answered` hears the answer there. The deadline counts from
    // when the process is ready (a start has kStartDeadline) and takes in
    // the time the app's functions run. One at a time: another while one
    // is under way is answered with nothing. Ending the process drops it
    // unanswered.
    void exchangeLater(const PageMessage& request, std::chrono::milliseconds deadline, CallHandler onCall,
                       Answered answered);
    // Whether a request made without waiting is under way.
    [[nodiscard]] bool isExchanging() const { return pending_ != nullptr; }
    // How long the last request made without waiting took from when the
    // process was ready (its start not counted).
    [[nodiscard]] std::chrono::milliseconds lastExchangeTime() const { return lastExchangeTime_; }

    // Waits until the process has started (its start is not the page's
    // time: it has kStartDeadline); false when it did not.
    bool waitUntilReady();

    // Ends the process for `reason` (unless it ended already) and collects it.
    void end(End reason);

    [[nodiscard]] bool hasEnded() const { return end_ != End::None; }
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
    friend class PageExchange;

    void launch();
    // The request made without waiting has its answer: it leaves the process.
    [[nodiscard]] std::shared_ptr<PageExchange> finishExchange();
    // Waits until the socket is ready for `events` (POLLIN, POLLOUT), watching
    // the deadline and the process's memory; false once the process has ended.
    bool awaitSocket(short events, std::chrono::steady_clock::time_point deadline);
    bool sendAll(const std::string& frame, std::chrono::steady_clock::time_point deadline);
    // Reads what has come, waiting for it until the deadline; false once
    // the process has ended.
    bool receiveSome(std::chrono::steady_clock::time_point deadline);
    [[nodiscard]] std::size_t residentBytes() const;
    // The process is gone by itself: why, from how it ended.
    void collect();

    PageLimits limits_;
    ScriptLimits scriptLimits_;
    pid_t pid_ = -1;
    int socket_ = -1;
    PageMessageReader reader_;
    End end_ = End::None;
    bool ready_ = false;
    std::shared_ptr<PageExchange> pending_;
    std::chrono::milliseconds lastExchangeTime_{0};
};

} // namespace web
