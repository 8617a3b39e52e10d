#pragma once

#include "platform/web/PageProcessPool.h"

#include <string>

// The app's process around the terminal: the real steady clock on the main
// run loop, the home folder from the settings, and the launch of the
// delegate by class name, and the pool of the web pages' processes. Ending
// it lets the app go in order: the delegate and its windows, then the
// request client, then the loop's leftovers, then the page processes.
class AppProcess {
public:
    AppProcess();
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    // Launches the delegate; false with the reason in `error`.
    [[nodiscard]] bool launch(const std::string& delegateClass, std::string& error);

private:
    web::PageProcessPool pagePool_;
};
