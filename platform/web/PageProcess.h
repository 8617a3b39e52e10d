#pragma once

#include "platform/web/PageErrors.h"
#include "platform/web/PageLimits.h"
#include "platform/web/shared/HtmlDocument.h"
#include "platform/web/shared/PageConnection.h"
#include "platform/web/shared/PageMessage.h"
#include "platform/web/shared/PageReplies.h"
#include "platform/web/shared/ScriptLimits.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace web {

class PageExchange;

// The app's side of one page process: the program `zentivo-page`, started
// when this is made (PageLauncher) with one end of a socket pair. The app
// asks it with exchangeLater() or loadLater(), which wait for nothing: the
// main run loop carries the conversation on (PageExchange), answering the
// page's own calls of the app's functions as they come.
// The app keeps the bounds, whatever the page does: a request that runs
// past its deadline (the app's own functions and reading the answer
// included), or a process whose resident memory and page tables grow past
// the limit (or cannot be read), ends the process. Nothing the process sends is trusted:
// each message is read strictly as its kind (PageReplies), within the
// bounds of its kind, and must be the answer to the request asked (its
// kind and number) or a call of the app's functions; anything else ends
// the process as broken. Between requests too the app's watch (PageWatch)
// holds the process to its memory and to kMostThreads threads. A process
// that ends by itself is reported as its end says: out of memory (its own
// watch), out of time (its processor time), stopped on a sanitizer report
// (the sanitizer build's page program; that build's app then stops too, with the report in its log, so that
// whatever ran it fails), crashed (any other signal). Once ended
// (endReason()), every request fails at once. The process and its process
// group are killed when this goes, and collected on the app's pool's worker.
class PageProcess {
public:
    // Why the process ended.
    enum class End { None, Time, Memory, Crashed, Broken, NotStarted, Sanitizer, Threads };
    // Answers a call of the page with an Answer.
    using CallHandler = std::function<PageMessage(const CallReply& call)>;
    // Hears the page's answer to a request made without waiting, read as
    // the answer of its kind to that request; nothing once the process has
    // ended.
    using Answered = std::function<void(std::optional<PageMessage> answer)>;
    // Hears the page's document, read off the main thread; nothing once the
    // process has ended or when it sent no document.
    using Loaded = std::function<void(std::optional<HtmlDocument> document)>;
    // Hears that the app's watch ended the process (or found it ended)
    // while no request was under way, on the main run loop.
    using Ended = std::function<void()>;
    // How long a process may take to start, however busy the machine.
    static constexpr std::chrono::seconds kStartDeadline{30};
    // The most threads a page process may hold: its engine runs some 4 to 6.
    static constexpr std::size_t kMostThreads = 64;

    // Has the app's pool start the process for the next page now, unless
    // one with these bounds is there already: a page on its way will not wait for it.
    static void prepare(const PageLimits& limits, const ScriptLimits& scriptLimits = {});
    // Started on the app's pool's worker (PageProcessPool), which hands it out.
    PageProcess(PageLimits limits, ScriptLimits scriptLimits);
    // No process: the page's side is whatever holds the other end of
    // `socket`, a connected stream socket this takes (for the tests and the
    // fuzzers, which play a page process). Its memory is not watched.
    PageProcess(PageLimits limits, ScriptLimits scriptLimits, int socket);
    // A process that could not start (there was no pool to start it):
    // ended, every request failing at once.
    [[nodiscard]] static std::unique_ptr<PageProcess> notStarted(PageLimits limits, ScriptLimits scriptLimits);
    ~PageProcess();
    PageProcess(const PageProcess&) = delete;
    PageProcess& operator=(const PageProcess&) = delete;

    // Sends the request (Setup, Evaluate, Call, Define, Ping) without
    // waiting: the request goes out, and the page's calls and its answer are
    // read, as the main run loop finds them on the socket; `answered` hears
    // the answer there (nothing once the process has ended, or when it ends
    // on the way). The deadline counts from when the process is ready (its
    // start has the start deadline, kStartDeadline unless set) and takes in
    // the time the app's functions run. One at a time: another while one
    // is under way is answered with nothing. Ending the process drops it
    // unanswered.
    void exchangeLater(const PageMessage& request, std::chrono::milliseconds deadline, CallHandler onCall,
                       Answered answered);
    // The same for a Load (its address and the page's bytes): `loaded`
    // hears its document, read on the app's pool's worker.
    void loadLater(PageMessage load, std::chrono::milliseconds deadline, CallHandler onCall, Loaded loaded);
    // Asks the process whether it answers, without waiting: `answered`
    // hears whether it did within `deadline` (from when it is ready). A
    // process that ends on the way, or stays silent, ended before it served
    // any page: it "could not start".
    void ping(std::chrono::milliseconds deadline, std::function<void(bool answered)> answered);
    // Whether a request made without waiting is under way.
    [[nodiscard]] bool isExchanging() const { return pending_ != nullptr; }
    // How long the last request made without waiting took from when the
    // process was ready (its start not counted).
    [[nodiscard]] std::chrono::milliseconds lastExchangeTime() const { return lastExchangeTime_; }

    // How long the process may take to start from now on (kStartDeadline).
    void setStartDeadline(std::chrono::milliseconds deadline) { startDeadline_ = deadline; }

    // Ends the process for `reason` (unless it ended already) and collects it.
    void end(End reason);
    // Reads what the process holds (PageUse): past its memory bound (its
    // resident memory and page tables together) it is ended as out of
    // memory, past kMostThreads as running too many threads, and unread as
    // crashed (it does not run unwatched); one that ended by itself is
    // collected, with why. False once it has ended.
    bool withinItsBounds();
    // The same from the app's watch, between requests too: `ended` (see
    // whenEnded) hears an end it brought while no request was under way.
    void holdToBounds();
    void whenEnded(Ended ended) { ended_ = std::move(ended); }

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
    friend class PageExchange;

    PageProcess(PageLimits limits, ScriptLimits scriptLimits, End end);
    void launch();
    // Starts the request made without waiting, or tells it at once that no answer comes.
    void beginExchange(std::shared_ptr<PageExchange> exchange);
    // The request made without waiting has its answer: it leaves the process.
    [[nodiscard]] std::shared_ptr<PageExchange> finishExchange();
    // The next number of a request of the app's.
    [[nodiscard]] std::uint32_t nextRequest() { return ++lastRequest_; }
    // Whatever does not hold: the process is ended as broken.
    void breach(const std::string& what);
    // The process is gone by itself: why, from how it ended.
    void gone();
    // How the process ended, read without collecting it; nothing while it runs.
    [[nodiscard]] std::optional<siginfo_t> howItEnded() const;
    // Why the process ended, from how it did (as waitid gives it).
    [[nodiscard]] End reasonOf(const siginfo_t& ended) const;

    PageLimits limits_;
    ScriptLimits scriptLimits_;
    pid_t pid_ = -1;
    PageErrors errors_;
    std::unique_ptr<PageConnection> connection_;
    End end_ = End::None;
    bool ready_ = false;
    std::chrono::milliseconds startDeadline_ = kStartDeadline;
    // The number of the app's last request.
    std::uint32_t lastRequest_ = 0;
    // The last memory the watch saw held (resident and page tables).
    std::size_t lastHeld_ = 0;
    std::shared_ptr<PageExchange> pending_;
    // A ping is under way: an end now is no page's doing.
    bool pinging_ = false;
    std::chrono::milliseconds lastExchangeTime_{0};
    Ended ended_;
};

} // namespace web
