// Hostile answers: any body the service could send, read as the app reads
// an answer and mapped onto the order lookup's answer class, the richest
// one (child objects, lists of objects and an object that may come as a
// list).

#include "api/endpoints/ZQOrderShowHttp.h"
#include "fuzz/QuietStage.h"
#include "platform/net/JsonResponse.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    fuzz::QuietStage stage;
    net::TransferResult answer;
    answer.status = 200;
    answer.contentType = "application/json";
    answer.body.assign(reinterpret_cast<const char*>(bytes), size);
    const auto read = net::readJsonResponse(answer, {});
    const auto* envelope = std::get_if<core::Value>(&read);
    if (!envelope) {
        return 0;
    }
    // What the answer log writes.
    static_cast<void>(envelope->stringValue());
    if (!envelope->isDictionary()) {
        return 0;
    }
    const auto lookup = ZQOrderShowHttp::create();
    const auto& result = lookup->resultModel();
    result->setModelFromValue(envelope->dictionary()->get("data"));
    static_cast<void>(result->description());
    static_cast<void>(result->convertToDictionary());
    return 0;
}
