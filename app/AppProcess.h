#pragma once

#include <string>

// The app's process around the terminal: the real steady clock on the main
// run loop, the home folder from the settings, and the launch of the
// delegate by class name. Ending it lets the app go in order: the delegate
// and its windows, then the request client, then the loop's leftovers.
class AppProcess {
public:
    AppProcess();
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    // Launches the delegate; false with the reason in `error`.
    [[nodiscard]] bool launch(const std::string& delegateClass, std::string& error);
};
