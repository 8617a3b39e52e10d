/*
 * Runs scripts through a ScriptRunner on the shared session and looks for whole lines in what they
 * printed.
 */
#include "tests/app/TerminalFixture.h"

#include "app/ScriptRunner.h"

int TerminalFixture::run(const std::string& script, bool strict)
{
    std::istringstream in(script);
    const int status = ScriptRunner(session, printed).run(in, strict);
    output = printed.str();
    return status;
}

bool TerminalFixture::printedLine(const std::string& line) const
{
    return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}
