#pragma once

#include "platform/core/RunLoop.h"
#include "platform/web/PageProcess.h"
#include "platform/web/shared/PageMessage.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace web {

// One request of a page process made without waiting
// (PageProcess::exchangeLater): the main run loop watches the process's
// socket, sends the request as the socket takes it, answers the page's
// calls of the app's functions as they come, and hands over the answer.
// Each tick of the watch holds the process to its bounds: its start, the
// request's deadline (the app's own functions counted in) and its memory.
// The process owns it; ending the process abandons it.
class PageExchange : public std::enable_shared_from_this<PageExchange> {
public:
    PageExchange(PageProcess& process, PageMessage request, std::chrono::milliseconds deadline,
                 PageProcess::CallHandler onCall, PageProcess::Answered answered);
    ~PageExchange();
    PageExchange(const PageExchange&) = delete;
    PageExchange& operator=(const PageExchange&) = delete;

    // Starts watching the socket (once it is held by a shared pointer).
    void begin();
    // Stops: the process ended or goes. Gives the answer's hearer, unheard.
    [[nodiscard]] PageProcess::Answered abandon();

private:
    using Clock = std::chrono::steady_clock;

    void onEvent(short events);
    // False once the process has ended past a bound.
    bool withinBounds(bool lookAtMemory);
    // The process is ready: the request goes out and its deadline starts.
    void startWork();
    // Writes what the socket takes; false once the process has ended.
    bool flush();
    // Reads what has come, strictly: the answer of the kind asked to this
    // request, or the page's calls, which are answered; anything else ends
    // the process as broken.
    void readMessages();
    void finish(std::optional<PageMessage> answer);

    PageProcess& process_;
    PageMessage request_;
    PageMessage::Kind answerKind_ = PageMessage::Kind::Result;
    std::chrono::milliseconds deadline_;
    PageProcess::CallHandler onCall_;
    PageProcess::Answered answered_;
    Clock::time_point startBy_;
    Clock::time_point until_;
    std::string out_;
    std::size_t sent_ = 0;
    core::RunLoop::WatchId watch_ = 0;
    bool working_ = false;
    bool inCall_ = false;
    bool abandoned_ = false;
};

} // namespace web
