// zentivo-service --port N --fixtures DIR [--prefix P]
// Serves the fixture folder on 127.0.0.1 until interrupted.

#include "tests/service/FixtureService.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <pthread.h>
#include <string>

namespace {

// Exit status 2 marks a bad command line, apart from 1, which main returns when the port cannot be
// listened on.
int usage()
{
    std::cerr << "usage: zentivo-service --port N --fixtures DIR [--prefix P]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Only these three keys are accepted as flags; the defaults are port "0", the default fixture
    // folder and the current settings' signature prefix.
    std::map<std::string, std::string> options{{"--port", "0"},
                                               {"--fixtures", fixture::FixtureService::defaultFixtureFolder()},
                                               {"--prefix", core::Settings::current().signaturePrefix}};
    // Arguments are read in flag-value pairs: an unknown flag, or a flag with no value after it,
    // ends with the usage text. A repeated flag keeps its last value.
    for (int i = 1; i < argc; i += 2) {
        if (!options.contains(argv[i]) || i + 1 >= argc) {
            return usage();
        }
        options[argv[i]] = argv[i + 1];
    }

    // The server's threads inherit the blocked signals; this thread waits for them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // This must come before the service is built and started: a thread created earlier would not
    // block the signals and could take SIGINT with its default action, ending the process without
    // stop.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    fixture::FixtureService service(options["--fixtures"], options["--prefix"]);
    if (!service.start(std::atoi(options["--port"].c_str()))) {
        std::cerr << "zentivo-service: cannot listen on port " << options["--port"] << "\n";
        return 1;
    }
    // The base URL is printed only after start has succeeded, and std::endl flushes it, so a
    // parent process reading the pipe can rely on it once the line arrives.
    std::cout << service.baseURL() << std::endl;

    int received = 0;
    // The signal that arrived is not looked at: SIGINT and SIGTERM both stop the service and exit
    // with 0.
    sigwait(&signals, &received);
    service.stop();
    return 0;
}
