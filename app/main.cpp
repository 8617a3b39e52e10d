// zentivo: the app in a terminal. See ProgramOptions::usage() and `help`.

#include "app/AppProcess.h"
#include "app/AppSession.h"
#include "app/CommandParser.h"
#include "app/ProgramOptions.h"
#include "app/ScriptRunner.h"
#include "app/Terminal.h"
#include "app/launch/ZentivoApp.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/Settings.h"

#include <iostream>
#include <optional>
#include <sstream>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::string error;
    const auto options = ProgramOptions::parse(argc, argv, error);
    if (!options) {
        std::cerr << "zentivo: " << error << "\n" << ProgramOptions::usage();
        return 2;
    }
    if (options->help) {
        std::cout << ProgramOptions::usage() << "Commands:\n" << CommandParser::help();
        return 0;
    }
    // The log may go to a file (tools/run-app.sh sends it to one): what the
    // settings refused is said where the person starting the app sees it.
    for (const auto& refused : core::Settings::current().refused) {
        std::cout << "zentivo: settings: " << refused << "\n";
    }
    std::optional<std::istringstream> script;
    if (!options->scriptFile.empty()) {
        std::string why;
        auto text = core::BoundedFile::read(options->scriptFile, ScriptRunner::kScriptFileLimit, why);
        if (!text) {
            std::cerr << "zentivo: cannot read the script " << options->scriptFile << ": " << why << "\n";
            return 2;
        }
        script.emplace(std::move(*text));
    }

    ZentivoApp::registerAll();
    AppProcess process;
    if (!process.launch(options->delegateClass, error)) {
        std::cerr << "zentivo: " << error << "\n";
        return 1;
    }
    AppSession session(std::cout);
    if (script) {
        return ScriptRunner(session, std::cout, &std::cerr).run(*script, options->strict);
    }
    Terminal terminal(session, std::cout);
    return terminal.run(STDIN_FILENO);
}
