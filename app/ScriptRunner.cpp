/*
 * Feeds a script stream to an AppSession line by line, echoing each shortened, escaped line before
 * running it, and turns the outcome into an exit status. It calls draw(true) on the session once,
 * before the first line.
 */
#include "app/ScriptRunner.h"

#include "app/AppSession.h"
#include "app/TerminalText.h"
#include "platform/core/Text.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

ScriptRunner::ScriptRunner(AppSession& session, std::ostream& out, std::ostream* errors)
    : session_(session), out_(out), errors_(errors)
{
}

int ScriptRunner::run(std::istream& script, bool strict)
{
    session_.draw(true);
    std::string read;
    for (int number = 1; std::getline(script, read); ++number) {
        // A script saved with a byte-order mark or with CR LF line ends
        // reads as one saved without.
        std::string_view text = core::text::withoutCarriageReturn(read);
        // Only the first line may carry a byte-order mark, so later lines keep any such bytes as
        // they were saved.
        const std::string line(number == 1 ? core::text::withoutByteOrderMark(text) : text);
        out_ << "> " << terminal_text::escaped(terminal_text::shortened(line, kLongestEcho)) << "\n";
        const auto result = session_.runLine(line, number);
        if (!result.ok && strict) {
            out_ << "stopped at line " << number << "\n" << std::flush;
            if (errors_) {
                *errors_ << "zentivo: stopped at line " << number << ", "
                         << terminal_text::escaped(terminal_text::shortened(line, kLongestEcho)) << ": "
                         << terminal_text::escaped(result.message) << "\n"
                         << std::flush;
            }
            return 1;
        }
        // Checked after each line, so a quit command ends the script with status 0 and the lines
        // after it are never read.
        if (session_.quitRequested()) {
            break;
        }
    }
    out_ << std::flush;
    return 0;
}
