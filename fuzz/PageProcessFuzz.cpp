// A hostile page process, as the app sees one: any bytes, sent in pieces
// (the first byte picks their size) as the page's side of a fixed
// conversation, in which the app sets the page up, loads it, defines one of
// its functions, evaluates a script and calls a function of the page,
// answering the page's calls on the way. Whatever comes, the app must
// answer each request within its deadline, take only what reads strictly
// as the answer to it, and once the page is ended ask it nothing more.

#include "platform/web/PageProcess.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using web::PageMessage;

constexpr auto kDeadline = std::chrono::milliseconds(200);

// The page's side: its bytes a piece at a time, then no more.
void playPage(int socket, std::string bytes, std::size_t piece)
{
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::string_view part = std::string_view(bytes).substr(at, piece);
        if (::send(socket, part.data(), part.size(), MSG_NOSIGNAL) < 0) {
            break; // the app ended the page
        }
    }
    ::shutdown(socket, SHUT_WR);
}

PageMessage answer(const web::CallReply& call)
{
    if (call.args.size() > web::PageReplyBounds::kMaxCallArguments || call.name.empty()) {
        std::abort(); // read as a call, though no call is like this
    }
    return {PageMessage::Kind::Answer, {PageMessage::kValue, "t1"}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        return 0;
    }
    web::PageLimits limits;
    limits.scriptDeadline = kDeadline;
    limits.loadDeadline = kDeadline;
    web::PageProcess page(limits, {}, pair[0]);
    std::thread side(playPage, pair[1], std::string(reinterpret_cast<const char*>(bytes) + 1, size - 1),
                     std::size_t{bytes[0]} + 1);
    page.setStartDeadline(kDeadline);

    const auto asked = [&](auto request) {
        const bool ended = page.hasEnded();
        const auto start = Clock::now();
        const bool answered = request();
        // The deadline, and a little for ending the page.
        if (Clock::now() - start > kDeadline + std::chrono::milliseconds(500) || (ended && answered)) {
            std::abort();
        }
    };
    asked([&] {
        return page.exchange({PageMessage::Kind::Setup, {"(function (host) {})", "title"}}, kDeadline, answer)
            .has_value();
    });
    asked([&] { return page.load("http://127.0.0.1/a.html", "<p>x</p>", kDeadline, answer).has_value(); });
    asked([&] { return page.exchange({PageMessage::Kind::Define, {"isApp"}}, kDeadline, answer).has_value(); });
    asked([&] { return page.exchange({PageMessage::Kind::Evaluate, {"isApp()", ""}}, kDeadline, answer).has_value(); });
    asked([&] { return page.exchange({PageMessage::Kind::Call, {"f", "t1"}}, kDeadline, answer).has_value(); });
    page.end(web::PageProcess::End::Broken);
    side.join();
    ::close(pair[1]);
    return 0;
}
