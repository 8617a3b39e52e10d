#pragma once

#include <cstddef>
#include <iosfwd>

class AppSession;

// Replays a session from a script of commands, one per line: each line is
// echoed ("> tap 登录"), carried out, and followed by what it printed and
// the picture when it changed. A failing line is reported and the script
// goes on, unless it is strict: then it stops there. A byte-order mark
// before the first line and the carriage return of a CR LF line end are no
// part of a line.
class ScriptRunner {
public:
    // The most of a line that its echo shows, in bytes.
    static constexpr std::size_t kLongestEcho = 400;
    // The most a script file may hold (a line may hold a long text to type).
    static constexpr std::size_t kScriptFileLimit = std::size_t{16} << 20;

    // `errors`, when given, hears the line a strict script stopped at, with
    // its error ("zentivo: line 12, tap 登录: ..."), apart from the output.
    ScriptRunner(AppSession& session, std::ostream& out, std::ostream* errors = nullptr);

    // The exit status: 0, or 1 when a strict script stopped at a failure.
    [[nodiscard]] int run(std::istream& script, bool strict);

private:
    AppSession& session_;
    std::ostream& out_;
    std::ostream* errors_;
};
