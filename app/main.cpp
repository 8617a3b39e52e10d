// zentivo: the app in a terminal. See ProgramOptions::usage() and `help`.

#include "api/ZQDBManager.h"
#include "app/AppProcess.h"
#include "app/AppSession.h"
#include "app/CommandParser.h"
#include "app/ProgramOptions.h"
#include "app/ScriptRunner.h"
#include "app/Terminal.h"
#include "app/launch/ZentivoApp.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/Settings.h"
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace {

// The app's process and its session, at the terminal or on the script.
int runSession(const ProgramOptions& options, std::optional<std::istringstream>& script)
{
    AppProcess process;
    std::string error;
    if (!process.launch(options.delegateClass, error)) {
        std::cerr << "zentivo: " << error << "\n";
        return 1;
    }
    // A replay waits longer for the service than the prompt does (see AppSession).
    AppSession session(std::cout, script ? AppSession::kScriptSettleMs : AppSession::kPromptSettleMs);
    if (script) {
        return ScriptRunner(session, std::cout, &std::cerr).run(*script, options.strict);
    }
    Terminal terminal(session, std::cout);
    return terminal.run(STDIN_FILENO);
}

} // namespace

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
    // One the app cannot start with stops it here, before any request.
    const auto& settings = core::Settings::current();
    for (const auto& refused : settings.refused) {
        const bool stops = std::find(settings.stops.begin(), settings.stops.end(), refused) != settings.stops.end();
        (stops ? std::cerr : std::cout) << "zentivo: settings: " << refused << "\n";
    }
    if (!settings.stops.empty()) {
        return 1;
    }
    // The area wheels read the region database: one that cannot serve them
    // stops the app here too, by its name.
    if (const auto unusable = ZQDBManager::unusable()) {
        std::cerr << "zentivo: the region database \"" << ZQDBManager::dbPath() << "\" is refused: " << *unusable
                  << "; the app does not start without it\n";
        return 1;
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

    // A screen without a layout it can use would have no outlets: the app
    // says which layout and why, once, and the load unwinds to here, where
    // the session ends as it always does (its process goes in order).
    ui::Layout::setFailureHandler([](const std::string& name, const std::string& path, const std::string& why) {
        std::cout << std::flush;
        std::cerr << "zentivo: the layout named \"" << name << "\" cannot be loaded (" << path
                  << "): " << (why == ui::Layout::kMissing ? "the resource folder is incomplete" : why)
                  << "; the app stops\n"
                  << std::flush;
    });
    ZentivoApp::registerAll();
    try {
        return runSession(*options, script);
    } catch (const ui::Layout::Unusable&) {
        return 1;
    }
}
