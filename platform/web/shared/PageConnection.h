#pragma once

#include "platform/web/shared/PageMessage.h"
#include "platform/web/shared/PageMessageReader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace web {

// One end of the socket between the app and a page process, the same on
// both sides: sends messages whole and reads them whole, whatever pieces
// the socket moves at a time and however often a signal breaks a wait.
// Each wait asks the watch, if there is one, first and then every few
// milliseconds whether to go on (the app's deadline and memory bound); a
// wait without one lasts until the other side answers or goes. Owns the
// socket, closed when this goes.
class PageConnection {
public:
    // False stops the wait.
    using Watch = std::function<bool()>;
    enum class Status {
        Done,    // sent, or a message read
        Stopped, // the watch said stop
        Closed,  // the other side is gone
        Broken,  // the other side sent what is not a message (error())
    };

    // Reads frames of what `bound` allows (PageMessageReader).
    explicit PageConnection(int socket, PageMessageReader::FrameBound bound = nullptr);
    ~PageConnection();
    PageConnection(const PageConnection&) = delete;
    PageConnection& operator=(const PageConnection&) = delete;

    // Sends a frame (PageMessage::frame()) whole.
    Status send(std::string_view frame, const Watch& watch = {});
    // Reads the next message into `message`.
    Status receive(std::optional<PageMessage>& message, const Watch& watch = {});
    // Closes the socket; every later send or receive is Closed.
    void close();

    // The same without waiting, for a run loop that watches the socket
    // (descriptor()). Sends what the socket takes now of `pending` and drops
    // it from there: Done once all went, Stopped while some is left.
    Status sendSome(std::string& pending);
    // Reads the next message into `message` from what has come, reading at
    // most `most` bytes now: Done with a message, Stopped until more comes.
    Status receiveSome(std::optional<PageMessage>& message, std::size_t most);
    [[nodiscard]] int descriptor() const { return socket_; }
    // Bytes come from the other side and not yet read as a message.
    [[nodiscard]] std::size_t buffered() const { return reader_.buffered(); }
    // Whether the other side has sent anything not yet read: bytes
    // buffered, or waiting on the socket.
    [[nodiscard]] bool hasUnread() const;

    [[nodiscard]] bool isOpen() const { return socket_ >= 0; }
    [[nodiscard]] const std::string& error() const { return reader_.error(); }

private:
    // The next message the reader holds already: Done with it, Broken, or
    // nothing until more comes.
    [[nodiscard]] std::optional<Status> buffered(std::optional<PageMessage>& message);
    // Waits until the socket is ready for `events` (POLLIN, POLLOUT).
    Status await(short events, const Watch& watch) const;

    int socket_;
    PageMessageReader reader_;
};

} // namespace web
