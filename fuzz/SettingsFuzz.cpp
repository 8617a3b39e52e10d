// A hostile settings file: any text in the file that ZENTIVO_SETTINGS
// names, read as the app reads it when it starts, and the settings the
// app reads from it used.

#include "fuzz/QuietStage.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    fuzz::QuietStage stage;
    static const std::string file =
        (std::filesystem::path(core::Settings::current().homeFolder) / "settings.conf").string();
    if (!core::writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes), size))) {
        return 0;
    }
    ::setenv("ZENTIVO_SETTINGS", file.c_str(), 1);
    const core::Settings settings = core::Settings::load();
    static_cast<void>(settings.isMakerWebPage(settings.webHost));
    static_cast<void>(settings.isActivityWebPage(settings.activityHost + "/active/index.html"));
    static_cast<void>(settings.isBankPage(settings.baseURL + "pay/bank.html"));
    static_cast<void>(settings.resolvedSecondWebHost());
    static_cast<void>(settings.resolvedMainWebHost());
    static_cast<void>(settings.resolvedHomeFolder());
    static_cast<void>(settings.resolvedResourceFolder());
    core::Settings reread;
    reread.apply(settings.asMap());
    if (reread.asMap() != settings.asMap()) {
        std::abort();
    }
    return 0;
}
