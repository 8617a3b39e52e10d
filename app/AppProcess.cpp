/*
 * Runs the app's process. The constructor gives the main run loop a steady clock and waits on
 * PhoneAnswers. launch makes the home folder, prepares the first page process and launches the
 * named delegate. The destructor resets the application, then the shared request client, then the
 * main run loop.
 */
#include "app/AppProcess.h"

#include "api/ZQAFHttpClient.h"
#include "app/PhoneAnswers.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/ui/Application.h"
#include "platform/web/PageLimits.h"
#include "platform/web/PageProcess.h"

#include <filesystem>
#include <memory>

AppProcess::AppProcess()
{
    core::RunLoop::main().setClock(std::make_shared<core::SteadyClock>());
    PhoneAnswers::waitForFixes();
}

// pagePool_ is destroyed after this body runs, so the page processes outlive all three resets.
AppProcess::~AppProcess()
{
    ui::Application::shared().reset();
    ZQAFHttpClient::resetSharedClient();
    core::RunLoop::main().reset();
}

bool AppProcess::launch(const std::string& delegateClass, std::string& error)
{
    const std::string home = core::Settings::current().resolvedHomeFolder();
    std::error_code failed;
    // The error_code overload reports failure in failed instead of throwing, and a folder that
    // already exists is not a failure.
    std::filesystem::create_directories(home, failed);
    if (failed) {
        error = "cannot make the home folder " + home + ": " + failed.message();
        return false;
    }
    // The first web page's process starts now, as the phone starts its web
    // content process ahead: a page that opens at launch does not wait for it.
    web::PageProcess::prepare(web::PageLimits::fromSettings());
    auto& application = ui::Application::shared();
    // This check runs before the launch, so a class that is not linked in and a delegate that
    // refuses to launch give different messages.
    if (!ui::Application::isDelegateClassRegistered(delegateClass)) {
        error = "no application delegate class \"" + delegateClass + "\" is linked in";
        return false;
    }
    if (!application.launch(delegateClass)) {
        error = "the application delegate \"" + delegateClass + "\" refused to launch";
        return false;
    }
    core::RunLoop::main().runUntilIdle();
    return true;
}
