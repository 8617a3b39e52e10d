#include "platform/web/shared/PageConnection.h"

#include <array>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace web {

namespace {

// How often a watched wait asks its watch.
constexpr int kWatchMs = 10;

bool retries(ssize_t result) { return result < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK); }

} // namespace

PageConnection::PageConnection(int socket, PageMessageReader::FrameBound bound) : socket_(socket), reader_(bound) {}

PageConnection::~PageConnection() { close(); }

void PageConnection::close()
{
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

PageConnection::Status PageConnection::await(short events, const Watch& watch) const
{
    while (true) {
        if (socket_ < 0) {
            return Status::Closed;
        }
        if (watch && !watch()) {
            return Status::Stopped;
        }
        pollfd ready{socket_, events, 0};
        const int result = ::poll(&ready, 1, watch ? kWatchMs : -1);
        if (result > 0) {
            return Status::Done;
        }
        if (result < 0 && errno != EINTR) {
            return Status::Closed;
        }
    }
}

PageConnection::Status PageConnection::send(std::string_view frame, const Watch& watch)
{
    std::size_t sent = 0;
    while (sent < frame.size()) {
        if (const Status waited = await(POLLOUT, watch); waited != Status::Done) {
            return waited;
        }
        const ssize_t wrote = ::send(socket_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (retries(wrote)) {
            continue;
        }
        if (wrote <= 0) {
            return Status::Closed;
        }
        sent += static_cast<std::size_t>(wrote);
    }
    return Status::Done;
}

PageConnection::Status PageConnection::receive(std::optional<PageMessage>& message, const Watch& watch)
{
    std::array<char, 1 << 16> buffer{};
    while (true) {
        message = reader_.next();
        if (reader_.failed()) {
            return Status::Broken;
        }
        if (message) {
            return Status::Done;
        }
        if (const Status waited = await(POLLIN, watch); waited != Status::Done) {
            return waited;
        }
        const ssize_t got = ::recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (retries(got)) {
            continue;
        }
        if (got <= 0) {
            return Status::Closed;
        }
        reader_.feed({buffer.data(), static_cast<std::size_t>(got)});
    }
}

} // namespace web
