#include "app/ScriptRunner.h"

#include "app/AppSession.h"
#include "app/TerminalText.h"

#include <istream>
#include <ostream>
#include <string>

ScriptRunner::ScriptRunner(AppSession& session, std::ostream& out, std::ostream* errors)
    : session_(session), out_(out), errors_(errors)
{
}

int ScriptRunner::run(std::istream& script, bool strict)
{
    session_.draw(true);
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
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
        if (session_.quitRequested()) {
            break;
        }
    }
    out_ << std::flush;
    return 0;
}
