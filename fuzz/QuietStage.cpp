#include "fuzz/QuietStage.h"

#include "fuzz/LastingPagePool.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/sdk/StandIns.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace fuzz {

namespace {

std::string& homeFolder()
{
    static std::string folder;
    return folder;
}

void removeHomeFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(homeFolder(), ignored);
}

void makeHomeFolder()
{
    // mkdtemp fills in the trailing XXXXXX in place, so the pattern becomes the created folder's
    // path, which the settings then take as the app's home.
    std::string pattern = (std::filesystem::temp_directory_path() / "zentivo-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("could not make a temporary home folder");
    }
    homeFolder() = pattern;
    core::Settings::current().homeFolder = pattern;
    std::atexit(removeHomeFolder);
}

} // namespace

QuietStage::QuietStage()
{
    // Only the first stage makes the folder; later inputs reuse it, and atexit removes it once.
    if (homeFolder().empty()) {
        makeHomeFolder();
    }
    core::Log::startCapture(false);
    static_cast<void>(LastingPagePool::pool());
}

QuietStage::~QuietStage()
{
    LastingPagePool::settle();
    core::RunLoop::main().reset();
    LastingPagePool::watchAgain();
    // What the reset dropped ended its page processes: the worker collects them.
    LastingPagePool::collected();
    core::NotificationCenter::defaultCenter().reset();
    sdk::resetAll();
    core::Log::stopCapture();
}

} // namespace fuzz
