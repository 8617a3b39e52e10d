/*
 * Moves frames over a socket without blocking in the system calls, in two ways. send() and
 * receive() loop over poll() in await() until they finish, asking the watch between short polls.
 * sendSome() and receiveSome() never wait and leave a run loop to watch descriptor(). Every read
 * goes through reader_, so both receive paths first take any whole message already buffered before
 * touching the socket. close() sets socket_ to -1, and each path checks that before using the
 * descriptor.
 */
#include "platform/web/shared/PageConnection.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace web {

namespace {

// How often a watched wait asks its watch.
constexpr int kWatchMs = 10;

// True for a failed call worth trying again: a signal broke it, or the socket had no room or no
// bytes just then.
bool retries(ssize_t result) { return result < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK); }

} // namespace

PageConnection::PageConnection(int socket, PageMessageReader::FrameBound bound) : socket_(socket), reader_(bound) {}

PageConnection::~PageConnection() { close(); }

void PageConnection::close()
{
    // The -1 marks the socket closed, so a second close(), or the destructor after one, does
    // nothing.
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

std::optional<PageConnection::Status> PageConnection::buffered(std::optional<PageMessage>& message)
{
    message = reader_.next();
    // A failed reader also returns no message, so failed() is asked first to tell Broken from
    // needing more bytes.
    if (reader_.failed()) {
        return Status::Broken;
    }
    if (message) {
        return Status::Done;
    }
    return std::nullopt;
}

PageConnection::Status PageConnection::await(short events, const Watch& watch) const
{
    while (true) {
        if (socket_ < 0) {
            return Status::Closed;
        }
        // The watch is asked before every poll, so a watch that is already false stops without any
        // wait.
        if (watch && !watch()) {
            return Status::Stopped;
        }
        pollfd ready{socket_, events, 0};
        // With a watch, polls last kWatchMs (10 ms) so it can be asked again; without one, poll
        // waits indefinitely. A timeout or EINTR loops. A hang-up or error also counts as ready,
        // so the send or recv that follows reports Closed.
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
        // MSG_NOSIGNAL turns a gone peer into an error that ends as Closed instead of raising
        // SIGPIPE; a short write just advances sent and loops.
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
        // Whole messages already buffered come out before any read, so one recv holding several
        // frames yields them across calls without touching the socket.
        if (const auto status = buffered(message)) {
            return *status;
        }
        if (const Status waited = await(POLLIN, watch); waited != Status::Done) {
            return waited;
        }
        const ssize_t got = ::recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (retries(got)) {
            continue;
        }
        // A zero return is the peer's orderly shutdown.
        if (got <= 0) {
            return Status::Closed;
        }
        reader_.feed({buffer.data(), static_cast<std::size_t>(got)});
    }
}

PageConnection::Status PageConnection::sendSome(std::string& pending)
{
    std::size_t sent = 0;
    Status status = Status::Done;
    while (sent < pending.size()) {
        if (socket_ < 0) {
            status = Status::Closed;
            break;
        }
        const ssize_t wrote =
            ::send(socket_, pending.data() + sent, pending.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        // A signal retries at once; only a full socket stops early: with 100 of 300 bytes sent,
        // pending keeps the last 200 and the result is Stopped.
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (retries(wrote)) {
            status = Status::Stopped;
            break;
        }
        if (wrote <= 0) {
            status = Status::Closed;
            break;
        }
        sent += static_cast<std::size_t>(wrote);
    }
    // Erased once, after the loop, even on Closed, so pending always holds exactly the unsent
    // tail.
    pending.erase(0, sent);
    return status;
}

PageConnection::Status PageConnection::receiveSome(std::optional<PageMessage>& message, std::size_t most)
{
    std::array<char, 1 << 16> buffer{};
    std::size_t read = 0;
    while (true) {
        if (const auto status = buffered(message)) {
            return *status;
        }
        if (socket_ < 0) {
            return Status::Closed;
        }
        // `most` bounds the bytes read per call so a flood cannot hold the run loop: with most =
        // 100000, recvs of 65536 and 34464 bytes, then Stopped if no whole message has formed.
        if (read >= most) {
            return Status::Stopped;
        }
        const ssize_t got = ::recv(socket_, buffer.data(), std::min(buffer.size(), most - read), MSG_DONTWAIT);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (retries(got)) {
            return Status::Stopped;
        }
        if (got <= 0) {
            return Status::Closed;
        }
        reader_.feed({buffer.data(), static_cast<std::size_t>(got)});
        read += static_cast<std::size_t>(got);
    }
}

bool PageConnection::hasUnread() const
{
    if (reader_.buffered() > 0) {
        return true;
    }
    int waiting = 0;
    // FIONREAD gives the bytes the kernel holds unread; a failed ioctl counts as nothing waiting.
    return socket_ >= 0 && ::ioctl(socket_, FIONREAD, &waiting) == 0 && waiting > 0;
}

} // namespace web
