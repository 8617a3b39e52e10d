// A hostile page process, as the app sees one: any bytes, sent in pieces
// (the first byte's low bits pick their size; its high bit keeps the
// page's side open after them, so that the app's deadlines come) as the
// page's side of a fixed conversation, in which the app sets the page up,
// loads it, defines one of its functions, evaluates a script and calls a
// function of the page, answering the page's calls on the way, on the run
// loop as the app does (PageExchange). The page's side writes from a thread
// of its own, which the app's side never waits for: a socket that is full
// holds that thread alone. Whatever comes, the app must answer each request
// within its deadline, have answered it exactly when the page has not
// ended, end a page that sends what is no message as broken, and once the
// page is ended ask it nothing more.

#include "platform/core/RunLoop.h"
#include "platform/web/PageProcess.h"
#include "platform/web/shared/PageMessageReader.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using web::PageMessage;

constexpr auto kDeadline = std::chrono::milliseconds(100);
// The deadline, and a little for ending the page.
constexpr auto kAnsweredWithin = kDeadline + std::chrono::milliseconds(500);

// The page's side: its bytes a piece at a time, then no more, or nothing
// more while the socket stays open; `sent` once all went.
void playPage(int socket, std::string bytes, std::size_t piece, bool keepOpen, std::atomic<bool>& sent)
{
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::string_view part = std::string_view(bytes).substr(at, piece);
        if (::send(socket, part.data(), part.size(), MSG_NOSIGNAL) < 0) {
            return; // the app ended the page
        }
    }
    if (!keepOpen) {
        ::shutdown(socket, SHUT_WR);
    }
    sent = true;
}

// Whether the page's side sent all its bytes within the deadline, before
// the app asks anything: what comes late is then its silence alone. A
// side whose pieces fill the socket before anything reads them has not.
bool sentBeforeAsked(const std::atomic<bool>& sent)
{
    const auto until = Clock::now() + kDeadline;
    while (!sent && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return sent;
}

// Whether the bytes hold what is no message of a page process.
bool breaksTheProtocol(std::string_view bytes)
{
    web::PageMessageReader reader(&web::PageReplyBounds::largestFrame);
    reader.feed(bytes);
    while (reader.next()) {
    }
    return reader.failed();
}

PageMessage answer(const web::CallReply& call)
{
    if (call.args.size() > web::PageReplyBounds::kMaxCallArguments || call.name.empty()) {
        std::abort(); // read as a call, though no call is like this
    }
    return {PageMessage::Kind::Answer, {PageMessage::kValue, "t1"}};
}

// A request made on the run loop, which is run until it is answered.
bool ask(web::PageProcess& page, const PageMessage& request)
{
    std::optional<bool> answered;
    if (request.kind == PageMessage::Kind::Load) {
        page.loadLater(request, kDeadline, answer,
                       [&answered](std::optional<web::HtmlDocument> document) { answered = document.has_value(); });
    } else {
        page.exchangeLater(request, kDeadline, answer, [&answered, &page](std::optional<PageMessage> reply) {
            answered = reply && web::ResultReply::read(*reply);
            if (reply && !*answered) {
                page.end(web::PageProcess::End::Broken); // as the app ends a page whose result is none
            }
        });
    }
    auto& loop = core::RunLoop::main();
    (void)loop.runUntil([&answered] { return answered.has_value(); }, 10 * kAnsweredWithin.count());
    if (!answered) {
        std::abort(); // the run loop never heard the answer, nor that none comes
    }
    return *answered;
}

// Holds the conversation with a page whose side plays `bytes` and checks
// what the app did.
void converse(std::string_view bytes, std::size_t piece, bool keepOpen)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        return;
    }
    web::PageLimits limits;
    limits.scriptDeadline = kDeadline;
    limits.loadDeadline = kDeadline;
    web::PageProcess page(limits, {}, pair[0]);
    std::atomic<bool> sent{false};
    std::thread side(playPage, pair[1], std::string(bytes), piece, keepOpen, std::ref(sent));
    const bool sentFirst = keepOpen && sentBeforeAsked(sent);
    page.setStartDeadline(kDeadline);
    const PageMessage requests[] = {
        {PageMessage::Kind::Setup, {"(function (host) {})", "title"}},
        {PageMessage::Kind::Load, {"http://127.0.0.1/a.html", "<p>x</p>"}},
        {PageMessage::Kind::Define, {"isApp"}},
        {PageMessage::Kind::Evaluate, {"isApp()", ""}},
        {PageMessage::Kind::Call, {"f", "t1"}},
    };
    for (const auto& request : requests) {
        const bool ended = page.hasEnded();
        const auto start = Clock::now();
        const bool answered = ask(page, request);
        if (Clock::now() - start > kAnsweredWithin || (ended && answered) || answered == page.hasEnded()) {
            std::abort();
        }
    }
    using End = web::PageProcess::End;
    const End end = page.endReason();
    // A side that stays open has not gone: it broke the protocol, or kept silent.
    if (keepOpen && end != End::None && end != End::Broken && end != End::Time && end != End::NotStarted) {
        std::abort();
    }
    // What is no message is read as it comes, and ends the page as broken.
    if (sentFirst && breaksTheProtocol(bytes) && end != End::None && end != End::Broken) {
        std::abort();
    }
    // The socket closes: a side still sending hears it, and its thread ends with this input.
    page.end(End::Broken);
    side.join();
    ::close(pair[1]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = std::size_t{bytes[0] & 0x7fu} + 1;
    const bool keepOpen = (bytes[0] & 0x80u) != 0;
    const std::string_view input(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    converse(input, piece, keepOpen);
    return 0;
}
