#pragma once

#include "api/ZQModelMacros.h"

#include <cstdint>

// A payment result of the Alipay client, carried by "alipaycallback".
#define ZQ_FIELDS_ZQAlixPayResult(F) \
    F(TEXT, statusCode)              \
    F(TEXT, statusMessage)           \
    F(NUMBER, payOK)
class ZQAlixPayResult : public ZQDataModel {
    ZQ_MODEL_BODY(ZQAlixPayResult, ZQDataModel)

public:
    // A result read from the client's dictionary ("resultStatus", "result",
    // "memo"); without a dictionary, a result that is not paid.
    [[nodiscard]] static std::shared_ptr<ZQAlixPayResult> fromResult(const core::Value& result);
    [[nodiscard]] bool isPaid() const { return payOK().intValue() == 1; }

    // The client's code of a payment made.
    static constexpr std::int64_t kPaidCode = 9000;
    // Whether a "resultStatus" says paid: the code 9000 itself, as a text or
    // a whole number. A text that merely starts with it ("9000abc", " 9000",
    // "9000.5", "09000") or any other value is another answer.
    [[nodiscard]] static bool isPaidStatus(const core::Value& status);
};
