// Hostile page scripts: any text a page hands the app as a call of one of
// its functions, or as a literal. What the app writes as a script string
// must read back as the same text, whatever the text holds.

#include "platform/web/ScriptCall.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view script(reinterpret_cast<const char*>(bytes), size);
    if (const auto call = web::parseScriptCall(script)) {
        for (const auto& argument : call->args) {
            static_cast<void>(argument.stringValue());
        }
    }
    static_cast<void>(web::parseScriptLiteral(script));
    const auto readBack = web::parseScriptLiteral(web::scriptStringLiteral(script));
    if (!readBack || !readBack->isText() || readBack->text() != script) {
        std::abort();
    }
    const auto call = web::parseScriptCall(web::scriptCallText("getInfoDetail", {std::string(script)}));
    if (!call || call->args.size() != 1 || call->args[0].text() != script) {
        std::abort();
    }
    return 0;
}
