/*
 * Turns the command line into ProgramOptions, or into nothing with the reason in the caller's
 * error string, and supplies the usage text. Arguments are read left to right, so a later --script
 * or --delegate replaces an earlier one.
 */
#include "app/ProgramOptions.h"

#include <string_view>

std::optional<ProgramOptions> ProgramOptions::parse(int argc, const char* const* argv, std::string& error)
{
    ProgramOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool takesValue = option == "--script" || option == "--delegate";
        // Checked before the branches below so that argv[++i] never reads past the last argument;
        // "zentivo --script" alone fails here with "--script needs a value".
        if (takesValue && i + 1 >= argc) {
            error = std::string(option) + " needs a value";
            return std::nullopt;
        }
        if (option == "--script") {
            options.scriptFile = argv[++i];
        } else if (option == "--delegate") {
            options.delegateClass = argv[++i];
        } else if (option == "--strict") {
            options.strict = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else {
            error = "unknown option " + std::string(option);
            return std::nullopt;
        }
    }
    // Checked after the loop, so --strict may come before or after --script; an empty FILE
    // (--script "") counts as no script.
    if (options.strict && options.scriptFile.empty()) {
        error = "--strict is for scripts (--script FILE)";
        return std::nullopt;
    }
    return options;
}

std::string ProgramOptions::usage()
{
    return "usage: zentivo [--script FILE [--strict]] [--delegate NAME]\n"
           "  Runs the app in the terminal against the service at the settings' base_url\n"
           "  (ZENTIVO_BASE_URL), with its data in the settings' home (ZENTIVO_HOME).\n"
           "  --script FILE  runs the commands in FILE, echoing each, then ends\n"
           "  --strict       stops the script at its first failing command (status 1)\n"
           "  --delegate N   launches the application delegate class N (default AppDelegate)\n";
}
