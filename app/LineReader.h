#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

// Reads lines from a file descriptor on a thread of its own and hands each
// to the handler on the main run loop, without the carriage return of a
// CR LF line end; the end of input comes as nullopt.
// The thread stops and is joined when the reader goes.
class LineReader {
public:
    using Handler = std::function<void(std::optional<std::string> line)>;

    LineReader(int fd, Handler handler);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

private:
    void read(const std::stop_token& stop);
    void hand(std::optional<std::string> line) const;

    int fd_;
    Handler handler_;
    std::jthread thread_;
};
