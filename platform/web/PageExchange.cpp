#include "platform/web/PageExchange.h"

#include <array>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace web {

namespace {

// How often the bounds of a working page are looked at.
constexpr core::Millis kTickMs = 10;
// The most read in one turn of the loop: a long message does not hold it.
constexpr std::size_t kMostReadAtOnce = std::size_t{1} << 20;

// What goes back for an answer the wire cannot carry: an error the page's script can catch.
PageMessage sendable(PageMessage answer)
{
    if (answer.frame().empty()) {
        return {PageMessage::Kind::Answer, {PageMessage::kException, "the app's answer is too large to send"}};
    }
    return answer;
}

} // namespace

PageExchange::PageExchange(PageProcess& process, PageMessage request, std::chrono::milliseconds deadline,
                           PageProcess::CallHandler onCall, PageProcess::Answered answered)
    : process_(process), request_(std::move(request)), deadline_(deadline), onCall_(std::move(onCall)),
      answered_(std::move(answered)), startBy_(Clock::now() + PageProcess::kStartDeadline)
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
    watch_ = core::RunLoop::main().watch(process_.socket_, POLLIN, kTickMs, weak_from_this(),
                                         [this](short events) { onEvent(events); });
    const auto keep = shared_from_this();
    if (process_.ready_) {
        startWork();
    } else {
        readMessages(); // the Ready may have come already
    }
}

PageProcess::Answered PageExchange::abandon()
{
    abandoned_ = true;
    if (watch_ != 0) {
        core::RunLoop::main().unwatch(watch_);
        watch_ = 0;
    }
    return std::move(answered_);
}

void PageExchange::onEvent(short events)
{
    if (abandoned_ || inCall_) {
        return; // an app's function runs now: the conversation goes on when it returns
    }
    const auto keep = shared_from_this();
    if (!withinBounds(events == 0)) {
        return;
    }
    if ((events & POLLOUT) != 0 && !flush()) {
        return;
    }
    if ((events & (POLLIN | POLLHUP | POLLERR)) != 0 && readSome()) {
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
    } else if (lookAtMemory && process_.residentBytes() > process_.limits_.memoryBytes) {
        process_.end(PageProcess::End::Memory);
    }
    return !abandoned_;
}

void PageExchange::startWork()
{
    working_ = true;
    until_ = Clock::now() + deadline_;
    out_ = request_.frame();
    if (out_.empty()) {
        process_.end(PageProcess::End::Broken);
        return;
    }
    if (flush()) {
        readMessages();
    }
}

bool PageExchange::flush()
{
    while (sent_ < out_.size()) {
        const ssize_t wrote =
            ::send(process_.socket_, out_.data() + sent_, out_.size() - sent_, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0 && errno == EAGAIN) {
            core::RunLoop::main().setWatchedEvents(watch_, POLLIN | POLLOUT);
            return true;
        }
        if (wrote <= 0) {
            process_.collect();
            return false;
        }
        sent_ += static_cast<std::size_t>(wrote);
    }
    out_.clear();
    sent_ = 0;
    core::RunLoop::main().setWatchedEvents(watch_, POLLIN);
    return true;
}

bool PageExchange::readSome()
{
    std::array<char, 1 << 16> buffer{};
    for (std::size_t read = 0; read < kMostReadAtOnce;) {
        const ssize_t got = ::recv(process_.socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            return true;
        }
        if (got <= 0) {
            process_.collect();
            return false;
        }
        process_.reader_.feed({buffer.data(), static_cast<std::size_t>(got)});
        read += static_cast<std::size_t>(got);
    }
    return true;
}

void PageExchange::readMessages()
{
    while (!abandoned_) {
        auto message = process_.reader_.next();
        if (process_.reader_.failed()) {
            process_.end(PageProcess::End::Broken);
            return;
        }
        if (!message) {
            return;
        }
        if (!working_) {
            if (message->kind != PageMessage::Kind::Ready) {
                process_.end(PageProcess::End::Broken);
                return;
            }
            process_.ready_ = true;
            startWork();
            return;
        }
        if (message->kind != PageMessage::Kind::NativeCall) {
            finish(std::move(message));
            return;
        }
        inCall_ = true;
        const PageMessage answer = sendable(onCall_(*message));
        inCall_ = false;
        if (abandoned_ || !withinBounds(false)) {
            return;
        }
        out_ += answer.frame();
        if (!flush()) {
            return;
        }
    }
}

void PageExchange::finish(std::optional<PageMessage> answer)
{
    const auto keep = shared_from_this();
    auto answered = abandon();
    process_.lastExchangeTime_ =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - (until_ - deadline_));
    (void)process_.finishExchange();
    if (answered) {
        answered(std::move(answer));
    }
}

} // namespace web
