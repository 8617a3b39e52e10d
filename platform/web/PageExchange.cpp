#include "platform/web/PageExchange.h"

#include "platform/core/Log.h"
#include "platform/web/PageProcessPool.h"
#include "platform/web/shared/PageReplies.h"

#include <poll.h>

namespace web {

namespace {

// How often the bounds of a working page are looked at.
constexpr core::Millis kTickMs = 10;
// The most read in one turn of the loop: a long message does not hold it.
constexpr std::size_t kMostReadAtOnce = std::size_t{1} << 20;

std::string kindName(const PageMessage& message) { return std::to_string(static_cast<int>(message.kind)); }

// What goes back for an answer the wire cannot carry: an error the page's script can catch.
std::string sendable(PageMessage answer, std::uint32_t request)
{
    answer.request = request;
    std::string frame = answer.frame();
    if (frame.empty()) {
        frame = PageMessage{PageMessage::Kind::Answer,
                            {PageMessage::kException, "the app's answer is too large to send"},
                            request}
                    .frame();
    }
    return frame;
}

} // namespace

PageExchange::PageExchange(PageProcess& process, PageMessage request, std::chrono::milliseconds deadline,
                           PageProcess::CallHandler onCall, PageProcess::Answered answered, PageProcess::Loaded loaded)
    : process_(process), request_(std::move(request)), deadline_(deadline), onCall_(std::move(onCall)),
      answered_(std::move(answered)), loaded_(std::move(loaded)), startBy_(Clock::now() + process.startDeadline_)
{
}

PageExchange::~PageExchange()
{
    if (watch_ != 0) {
        core::RunLoop::main().unwatch(watch_);
    }
}

void PageExchange::begin()
{
    watch_ = core::RunLoop::main().watch(process_.connection_->descriptor(), POLLIN, kTickMs, weak_from_this(),
                                         [this](short events) { onEvent(events); });
    const auto keep = shared_from_this();
    if (process_.ready_) {
        startWork();
    } else {
        readMessages(); // the Ready may have come already
    }
}

PageExchange::Unheard PageExchange::abandon()
{
    abandoned_ = true;
    if (watch_ != 0) {
        core::RunLoop::main().unwatch(watch_);
        watch_ = 0;
    }
    if (!answered_ && !loaded_) {
        return {};
    }
    return [answered = std::move(answered_), loaded = std::move(loaded_)] {
        if (answered) {
            answered(std::nullopt);
        }
        if (loaded) {
            loaded(std::nullopt);
        }
    };
}

void PageExchange::onEvent(short events)
{
    if (abandoned_ || inCall_ || reading_) {
        return; // an app's function runs now, or the answer is read: the conversation goes on after
    }
    const auto keep = shared_from_this();
    if (!withinBounds(events == 0)) {
        return;
    }
    if ((events & POLLOUT) != 0 && !flush()) {
        return;
    }
    if ((events & (POLLIN | POLLHUP | POLLERR)) != 0) {
        readMessages();
    }
}

bool PageExchange::withinBounds(bool lookAtMemory)
{
    const auto now = Clock::now();
    if (!working_ && now >= startBy_) {
        process_.end(PageProcess::End::NotStarted);
    } else if (working_ && now >= until_) {
        process_.end(PageProcess::End::Time);
    } else if (lookAtMemory) {
        (void)process_.withinItsBounds();
    }
    return !abandoned_;
}

void PageExchange::startWork()
{
    // What the process holds is looked at as each request starts and ends.
    if (!process_.withinItsBounds()) {
        return;
    }
    working_ = true;
    until_ = Clock::now() + deadline_;
    request_.request = process_.nextRequest();
    answerKind_ = request_.kind == PageMessage::Kind::Load ? PageMessage::Kind::Document : PageMessage::Kind::Result;
    out_ = request_.frame();
    request_.fields = {}; // sent as its frame: the page's bytes are not kept twice
    if (out_.empty()) {
        process_.breach("a request too large to send");
        return;
    }
    if (flush()) {
        readMessages();
    }
}

bool PageExchange::flush()
{
    switch (process_.connection_->sendSome(out_)) {
    case PageConnection::Status::Done: core::RunLoop::main().setWatchedEvents(watch_, POLLIN); return true;
    case PageConnection::Status::Stopped: core::RunLoop::main().setWatchedEvents(watch_, POLLIN | POLLOUT); return true;
    default: process_.gone(); return false;
    }
}

void PageExchange::readMessages()
{
    if (abandoned_ || inCall_ || reading_) {
        return;
    }
    const auto keep = shared_from_this();
    std::optional<PageMessage> message;
    switch (process_.connection_->receiveSome(message, kMostReadAtOnce)) {
    case PageConnection::Status::Done: break;
    case PageConnection::Status::Stopped: return;
    case PageConnection::Status::Closed: process_.gone(); return;
    case PageConnection::Status::Broken: process_.breach(process_.connection_->error()); return;
    }
    take(std::move(*message));
    // What came with it waits for the loop's next turn: however much a
    // page sends at once, the app goes on between its messages.
    if (!abandoned_ && !reading_ && process_.connection_->buffered() > 0) {
        core::RunLoop::main().post(core::whileAlive(weak_from_this(), [this] { readMessages(); }));
    }
}

void PageExchange::take(PageMessage message)
{
    if (!working_) {
        if (!ReadyReply::read(message)) {
            process_.breach("a first message that is not Ready");
            return;
        }
        process_.ready_ = true;
        startWork();
        return;
    }
    // Reading what the page sent is the page's time too.
    if (!withinBounds(false)) {
        return;
    }
    if (message.kind == answerKind_ && message.request == request_.request) {
        if (answerKind_ == PageMessage::Kind::Document) {
            readDocument(std::move(message));
        } else {
            finish(std::move(message));
        }
        return;
    }
    const auto call = message.kind == PageMessage::Kind::NativeCall ? CallReply::read(message) : std::nullopt;
    if (!call) {
        process_.breach("a message of kind " + kindName(message) + " for request " + std::to_string(message.request) +
                        " while request " + std::to_string(request_.request) + " waits");
        return;
    }
    inCall_ = true;
    const PageMessage answer = onCall_(*call);
    inCall_ = false;
    if (abandoned_ || !withinBounds(false)) {
        return;
    }
    if (process_.connection_->hasUnread()) {
        process_.breach("a message sent before the answer to the page's call " + std::to_string(call->request));
        return;
    }
    out_ += sendable(answer, call->request);
    (void)flush();
}

void PageExchange::readDocument(PageMessage answer)
{
    auto* pool = PageProcessPool::current();
    if (!pool) {
        // The app's pool went: nothing reads the document off the main thread.
        process_.breach("a document with no pool to read it");
        return;
    }
    // Nothing more is read from the page meanwhile: it has answered.
    reading_ = true;
    core::RunLoop::main().unwatch(watch_);
    watch_ = 0;
    pool->readDocument(
        std::move(answer), weak_from_this(),
        [this](std::optional<HtmlDocument> document) {
            documentRead(document ? std::string() : "a document that is no document", std::move(document));
        },
        [this](const std::string& why) { documentRead("a document that could not be read: " + why, std::nullopt); });
}

void PageExchange::documentRead(const std::string& unread, std::optional<HtmlDocument> document)
{
    reading_ = false;
    if (abandoned_) {
        return;
    }
    if (!document) {
        process_.breach(unread);
        return;
    }
    finish(std::nullopt, std::move(document));
}

void PageExchange::finish(std::optional<PageMessage> answer, std::optional<HtmlDocument> document)
{
    const auto keep = shared_from_this();
    if (!process_.withinItsBounds()) {
        return; // ended: the request hears that nothing came
    }
    auto answered = std::move(answered_);
    auto loaded = std::move(loaded_);
    (void)abandon();
    process_.lastExchangeTime_ =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - (until_ - deadline_));
    process_.pinging_ = false;
    (void)process_.finishExchange();
    if (answered) {
        answered(std::move(answer));
    }
    if (loaded) {
        loaded(std::move(document));
    }
}

} // namespace web
