/*
 * Runs a polling loop on the reader's own thread, so a stop request is noticed within one poll
 * interval. Bytes from each read gather in a pending buffer, and each complete line is cut off at
 * its newline and posted to the main run loop. At end of input or a read error, any unterminated
 * tail is posted as a last line, then nullopt.
 */
#include "app/LineReader.h"

#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"

#include <poll.h>
#include <unistd.h>

namespace {

constexpr int kPollMs = 100;

} // namespace

LineReader::LineReader(int fd, Handler handler)
    : fd_(fd), handler_(std::move(handler)), thread_([this](const std::stop_token& stop) { read(stop); })
{
}

LineReader::~LineReader()
{
    thread_.request_stop();
    thread_.join();
}

void LineReader::hand(std::optional<std::string> line) const
{
    // The handler is captured by copy, so the posted task does not depend on this reader still
    // existing.
    core::RunLoop::main().post([handler = handler_, line = std::move(line)] { handler(line); });
}

void LineReader::read(const std::stop_token& stop)
{
    std::string pending;
    char buffer[4096];
    while (!stop.stop_requested()) {
        pollfd watched{fd_, POLLIN, 0};
        const int ready = ::poll(&watched, 1, kPollMs);
        if (ready <= 0) {
            continue;
        }
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) {
            if (!pending.empty()) {
                hand(std::string(core::text::withoutCarriageReturn(pending)));
            }
            hand(std::nullopt);
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            hand(std::string(core::text::withoutCarriageReturn(std::string_view(pending).substr(0, end))));
            pending.erase(0, end + 1);
        }
    }
}
