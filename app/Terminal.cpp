#include "app/Terminal.h"

#include "app/AppSession.h"
#include "app/CommandParser.h"
#include "app/LineReader.h"
#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Timer.h"

#include <ostream>
#include <unistd.h>

Terminal::Terminal(AppSession& session, std::ostream& out) : session_(session), out_(out) {}

Terminal::~Terminal()
{
    if (watcher_) {
        watcher_->invalidate();
    }
}

int Terminal::run(int inputFd)
{
    fromTerminal_ = ::isatty(inputFd) != 0;
    out_ << "zentivo: type help for the commands\n";
    session_.draw(true);
    prompt();
    // The destructor stops the watcher: it needs no owner.
    watcher_ = core::Timer::scheduled(kWatchMs, true, core::Owner::none(), [this](core::Timer&) { watch(); });
    LineReader reader(inputFd, [this](std::optional<std::string> line) { accept(std::move(line)); });
    core::RunLoop::main().run();
    return 0;
}

void Terminal::prompt() { out_ << "> " << std::flush; }

void Terminal::watch()
{
    // The picture goes under the waiting prompt, which then comes again.
    if (!busy_ && session_.drawWhenNoticed("\n")) {
        prompt();
    }
}

void Terminal::accept(std::optional<std::string> line)
{
    // Lines typed ahead of `quit` are not carried out.
    if (session_.quitRequested()) {
        return;
    }
    waiting_.push_back(std::move(line));
    // A command that waits runs the loop, which may bring the next line
    // here; it waits its turn.
    if (busy_) {
        return;
    }
    busy_ = true;
    while (!waiting_.empty()) {
        auto next = std::move(waiting_.front());
        waiting_.pop_front();
        if (!next) {
            out_ << "\n";
            core::RunLoop::main().quit();
            break;
        }
        if (fromTerminal_ && next->size() >= CommandParser::kTerminalLineBytes) {
            // The terminal cannot tell a line it cut from one that was that long.
            out_ << "error: the line is " << next->size() << " bytes long, " << CommandParser::kCutLine << "\n";
        } else {
            (void)session_.runLine(*next);
        }
        if (session_.quitRequested()) {
            core::RunLoop::main().quit();
            break;
        }
        prompt();
    }
    busy_ = false;
}
