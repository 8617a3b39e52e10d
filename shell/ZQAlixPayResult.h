#pragma once

#include "api/ZQModelMacros.h"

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
};
