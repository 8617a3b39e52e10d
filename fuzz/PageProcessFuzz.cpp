// A hostile page process, as the app sees one: any bytes, sent in pieces as
// the page's side of a fixed conversation, in which the app sets the page up,
// loads it, defines one of its functions, evaluates a script and calls a
// function of the page, answering the page's calls on the way, on the run
// loop as the app does (PageExchange), with a pool as the app holds one, so
// that the page's document is read on the pool's worker. The input is shaped
// as fuzz_page_message's: its first byte picks the size of the pieces, and
// the bytes after the next stand for what is sent through counted lists and
// sized runs (ByteRuns), so that a frame's lengths come out right. The byte
// between keeps the page's side open after its bytes when its lowest bit is
// set, so that the app's deadlines come. When the input's bytes add up to a
// multiple of four (a quarter of the inputs, whatever byte a change touches)
// the app leaves the page, as a screen closed while it loads, while the
// document the page sent is read. The page's side writes from a thread of its
// own, which the app's side never waits for: a socket that is full holds that
// thread alone. Whatever comes, the app must tell each request's hearer
// once, have answered it exactly when the page has not ended, end a page
// that sends what is no message as broken, once the page is ended ask it
// nothing more, and never give a page left while its document was read the
// document. How long a request took is not held against the app, however
// busy the machine (the page process's own tests hold it to its deadlines),
// only a request never heard. The pool lasts the
// fuzzing process's life (LastingPagePool), and when the input's bytes add
// up to one more than a multiple of 64 the input also takes a page process
// of its own from it once the conversation is over and ends it, as a page
// that goes ends its process: after each input the pool's worker has
// collected every page process ended.

#include "fuzz/ByteRuns.h"
#include "fuzz/FuzzerDictionary.h"
#include "fuzz/LastingPagePool.h"
#include "platform/core/RunLoop.h"
#include "platform/web/PageProcess.h"
#include "platform/web/PageProcessPool.h"
#include "platform/web/shared/PageMessageReader.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using web::PageMessage;

constexpr auto kDeadline = std::chrono::milliseconds(100);
// One input in this many (by its bytes' sum) takes a page process of its
// own from the pool after the conversation and ends it: starting the next
// spare takes longer than a conversation does.
constexpr unsigned kEndsAProcessEvery = 64;
// How long a request may take to be heard on a machine however busy; one
// not heard by then never will be.
constexpr core::Millis kHeardWithinMs = 60000;
// The most bytes an input stands for: a document of some thousands of items
// is read on the worker well within the time a request is answered in.
constexpr std::size_t kMostBytes = std::size_t{1} << 18;

// How the two sides behave.
struct Behaviour {
    // The page's side stays open after its bytes.
    bool keepOpen = false;
    // The app leaves the page while the document it sent is read.
    bool leaveWhileReading = false;
    // A page process of the pool's is taken and ended after the conversation.
    bool endsAProcess = false;
};

// What a request's hearer heard, kept past the request: a late word is seen.
struct Heard {
    int times = 0;
    bool answered = false;
};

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

// A request made on the run loop, which is run until it is answered. A page
// left while its document is read is ended as a screen that closes ends it.
std::shared_ptr<Heard> ask(web::PageProcess& page, const PageMessage& request, const web::PageProcessPool& pool,
                           bool leaveWhileReading)
{
    auto heard = std::make_shared<Heard>();
    if (request.kind == PageMessage::Kind::Load) {
        page.loadLater(request, kDeadline, answer, [heard](std::optional<web::HtmlDocument> document) {
            ++heard->times;
            heard->answered = document.has_value();
        });
    } else {
        page.exchangeLater(request, kDeadline, answer, [heard, &page](std::optional<PageMessage> reply) {
            ++heard->times;
            heard->answered = reply && web::ResultReply::read(*reply);
            if (reply && !heard->answered) {
                page.end(web::PageProcess::End::Broken); // as the app ends a page whose result is none
            }
        });
    }
    const bool leaves = leaveWhileReading && request.kind == PageMessage::Kind::Load;
    auto& loop = core::RunLoop::main();
    (void)loop.runUntil(
        [&] {
            if (leaves && heard->times == 0 && page.isExchanging() && pool.workerBacklog() > 0) {
                page.end(web::PageProcess::End::Broken);
            }
            return heard->times > 0;
        },
        kHeardWithinMs);
    if (heard->times == 0) {
        std::abort(); // the run loop never heard the answer, nor that none comes
    }
    return heard;
}

// A page process of its own from the pool, as a page takes one; none when
// the pool did not hand one over.
std::unique_ptr<web::PageProcess> takeProcess(web::PageProcessPool& pool, const web::PageLimits& limits)
{
    const auto owner = std::make_shared<int>(0);
    std::unique_ptr<web::PageProcess> taken;
    bool handed = false;
    pool.take(limits, {}, owner, [&](std::unique_ptr<web::PageProcess> process) {
        taken = std::move(process);
        handed = true;
    });
    (void)core::RunLoop::main().runUntil([&handed] { return handed; }, kHeardWithinMs);
    return taken;
}

// Holds the conversation with a page whose side plays `bytes` and checks
// what the app did.
void converse(std::string_view bytes, std::size_t piece, Behaviour behaviour)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        return;
    }
    const bool keepOpen = behaviour.keepOpen;
    web::PageLimits limits;
    limits.scriptDeadline = kDeadline;
    limits.loadDeadline = kDeadline;
    auto& pool = fuzz::LastingPagePool::pool();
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
    std::vector<std::shared_ptr<Heard>> hearers;
    for (const auto& request : requests) {
        const bool ended = page.hasEnded();
        hearers.push_back(ask(page, request, pool, behaviour.leaveWhileReading));
        const bool answered = hearers.back()->answered;
        if ((ended && answered) || answered == page.hasEnded()) {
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
    if (behaviour.endsAProcess) {
        // Ended as a page that goes ends its process; collected on the pool's worker.
        (void)takeProcess(pool, limits);
    }
    // What the worker still reads comes back, every page process ended is
    // collected, and no hearer hears twice.
    fuzz::LastingPagePool::collected();
    (void)core::RunLoop::main().runUntilIdle();
    for (const auto& heard : hearers) {
        if (heard->times != 1) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::FuzzerDictionary::useOwn(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    // Pieces as fuzz_page_message's: 1 to 64 units of 1, 64, 4096 or 262144 bytes.
    const std::size_t piece = (std::size_t{bytes[0]} % 64 + 1) << (6 * (bytes[0] / 64));
    const unsigned sum = std::accumulate(bytes, bytes + size, 0u);
    const Behaviour behaviour{(bytes[1] & 1u) != 0, sum % 4 == 0, sum % kEndsAProcessEvery == 1};
    const std::string sent =
        fuzz::ByteRuns::expand(std::string_view(reinterpret_cast<const char*>(bytes) + 2, size - 2), kMostBytes);
    converse(sent, piece, behaviour);
    return 0;
}
