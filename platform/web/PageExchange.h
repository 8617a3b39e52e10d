#pragma once

#include "platform/core/RunLoop.h"
#include "platform/web/PageProcess.h"
#include "platform/web/shared/HtmlDocument.h"
#include "platform/web/shared/PageMessage.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace web {

// One request of a page process made without waiting
// (PageProcess::exchangeLater, loadLater): the main run loop watches the
// process's socket, sends the request as the socket takes it, answers the
// page's calls of the app's functions as they come, one message a turn of
// the loop, and hands over the answer; a document is read on the pool's
// worker (PageProcessPool::readDocument), never on the main thread. Each
// tick of the watch, and the request's start and end, hold the process to
// its bounds: its start, the request's deadline (the app's own functions
// counted in), its memory and its threads (PageProcess::withinItsBounds).
// A page waits for the answer to each of its calls: a message sent before
// it came ends the process as broken. The process owns it; ending the
// process abandons it.
class PageExchange : public std::enable_shared_from_this<PageExchange> {
public:
    // Tells whoever waits for the answer that none comes.
    using Unheard = std::function<void()>;

    // `answered` hears a Result; a Load's document goes to `loaded` instead.
    PageExchange(PageProcess& process, PageMessage request, std::chrono::milliseconds deadline,
                 PageProcess::CallHandler onCall, PageProcess::Answered answered, PageProcess::Loaded loaded = {});
    ~PageExchange();
    PageExchange(const PageExchange&) = delete;
    PageExchange& operator=(const PageExchange&) = delete;

    // Starts watching the socket (once it is held by a shared pointer).
    void begin();
    // Stops: the process ended or goes. Gives what tells the hearer nothing came.
    [[nodiscard]] Unheard abandon();

private:
    using Clock = std::chrono::steady_clock;

    void onEvent(short events);
    // False once the process has ended past a bound; what it holds is read
    // when `lookAtMemory`.
    bool withinBounds(bool lookAtMemory);
    // The process is ready: the request goes out and its deadline starts.
    void startWork();
    // Writes what the socket takes; false once the process has ended.
    bool flush();
    // Reads the next message that has come, strictly (take()); what came
    // with it is read on the loop's next turn.
    void readMessages();
    // The answer of the kind asked to this request, or the page's call,
    // which is answered; anything else ends the process as broken.
    void take(PageMessage message);
    // The page's document has come: it is read off the main thread.
    void readDocument(PageMessage answer);
    // The document read, or none with why it was not (the process is
    // ended as broken for it).
    void documentRead(const std::string& unread, std::optional<HtmlDocument> document);
    void finish(std::optional<PageMessage> answer, std::optional<HtmlDocument> document = std::nullopt);

    PageProcess& process_;
    PageMessage request_;
    PageMessage::Kind answerKind_ = PageMessage::Kind::Result;
    std::chrono::milliseconds deadline_;
    PageProcess::CallHandler onCall_;
    PageProcess::Answered answered_;
    PageProcess::Loaded loaded_;
    Clock::time_point startBy_;
    Clock::time_point until_;
    std::string out_;
    core::RunLoop::WatchId watch_ = 0;
    bool working_ = false;
    bool inCall_ = false;
    bool reading_ = false;
    bool abandoned_ = false;
};

} // namespace web
