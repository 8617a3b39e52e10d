// A hostile session store: any bytes in the stored file (a damaged disk, a
// file left by another version), read when the app starts as it reads its
// session, then a logout written over it.

#include "api/ZQUserInfoAD.h"
#include "fuzz/QuietStage.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    fuzz::QuietStage stage;
    core::UserDefaults::resetStandard();
    const std::string path = core::UserDefaults::standard().filePath();
    std::filesystem::remove(path + ".damaged");
    if (!core::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes), size))) {
        return 0;
    }
    core::UserDefaults::resetStandard();
    ZQUserInfoAD::resetShared();
    if (ZQUserInfoAD::isLogin()) {
        ZQUserInfoAD::clearTokenAndUID();
    }
    ZQUserInfoAD::resetShared();
    core::UserDefaults::resetStandard();
    return 0;
}
