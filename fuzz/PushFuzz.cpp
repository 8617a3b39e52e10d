// Hostile pushes: any payload text, read as the terminal's push command
// reads it and handed to the app's push road with the app's own screens.
// No member is logged in, so an order push sends no request; a page push
// makes its screen, which waits unpresented (nothing loads).

#include "app/launch/ZentivoApp.h"
#include "fuzz/QuietStage.h"
#include "platform/core/Json.h"
#include "shell/ZQPushRoad.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZentivoApp::registerAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    fuzz::QuietStage stage;
    const auto payload = core::parseJson(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (!payload) {
        return 0;
    }
    const auto road = std::make_shared<ZQPushRoad>([]() -> ui::ViewController* { return nullptr; });
    road->didReceiveRemoteNotification(*payload);
    return 0;
}
