// Hostile answers: the first byte picks one of the service's endpoints, the
// rest is any body the service could send for it, read as the app reads an
// answer, logged as the app logs it and mapped onto that endpoint's answer
// class, so every endpoint's mapping is reached.

#include "api/endpoints/AllEndpoints.h"
#include "fuzz/QuietStage.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/net/JsonResponse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using AnswerMaker = std::function<std::shared_ptr<ZQResultModel>()>;

// In the order of the endpoint list: the first byte's remainder is the index.
const std::vector<AnswerMaker>& answerMakers()
{
    static const std::vector<AnswerMaker> makers = {
#define ZQ_ANSWER_MAKER(Class) [] { return std::shared_ptr<ZQResultModel>(Class::create()->resultModel()); },
        ZQ_ALL_ENDPOINTS(ZQ_ANSWER_MAKER)
#undef ZQ_ANSWER_MAKER
    };
    return makers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    fuzz::QuietStage stage;
    const auto& makers = answerMakers();
    const auto result = makers[bytes[0] % makers.size()]();
    net::TransferResult answer;
    answer.status = 200;
    answer.contentType = "application/json";
    answer.body.assign(reinterpret_cast<const char*>(bytes + 1), size - 1);
    const auto read = net::readJsonResponse(answer, {});
    const auto* envelope = std::get_if<core::Value>(&read);
    if (!envelope) {
        return 0;
    }
    core::Log::line("responseJson=" + core::Log::answerExcerpt(core::writeJson(*envelope)));
    if (!envelope->isDictionary()) {
        return 0;
    }
    result->setModelFromValue(envelope->dictionary()->get("data"));
    static_cast<void>(result->description());
    static_cast<void>(result->convertToDictionary());
    return 0;
}
