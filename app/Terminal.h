#pragma once

#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace core {
class Timer;
}

class AppSession;

// The interactive session: a prompt, commands typed one per line, and the
// main run loop running in between, so answers, timers and transitions go
// on while the person thinks. The window is drawn after each command; a
// change no command made is drawn as it happens when a person would notice
// it (a screen, an alert, a toast, a list's rows, something waiting for
// them, a web page that comes or fails), not each tick of a count-down or
// turn of a carousel.
class Terminal {
public:
    static constexpr int kWatchMs = 250;

    Terminal(AppSession& session, std::ostream& out);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Runs until `quit` or the end of the input; the exit status.
    [[nodiscard]] int run(int inputFd);

private:
    // A line from the reader (nullopt: end of input), on the main run loop.
    void accept(std::optional<std::string> line);
    void prompt();
    void watch();

    AppSession& session_;
    std::ostream& out_;
    // Lines that came while a command was still being carried out.
    std::deque<std::optional<std::string>> waiting_;
    bool busy_ = false;
    // The input is a terminal, whose line discipline cuts long lines.
    bool fromTerminal_ = false;
    std::shared_ptr<core::Timer> watcher_;
};
