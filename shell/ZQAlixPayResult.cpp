/*
 * Builds a payment result from the Alipay client's result value, with payOK at 0 unless the status
 * reads as paid.
 */
#include "shell/ZQAlixPayResult.h"

std::shared_ptr<ZQAlixPayResult> ZQAlixPayResult::fromResult(const core::Value& result)
{
    auto payment = create();
    // This is set before the dictionary check, so a non-dictionary result still reads as not paid.
    payment->setpayOK(core::Value(0));
    if (!result.isDictionary()) {
        return payment;
    }
    const auto& d = *result.dictionary();
    const core::Value& status = d.get("resultStatus");
    payment->setstatusCode(core::Value(status.isUnset() ? std::string() : status.stringValue()));
    const auto text = [](const core::Value& v) { return v.isText() ? v.text() : std::string(); };
    // The result and memo texts are joined with no separator, and a part that isn't text adds
    // nothing.
    payment->setstatusMessage(core::Value(text(d.get("result")) + text(d.get("memo"))));
    payment->setpayOK(core::Value(isPaidStatus(status) ? 1 : 0));
    return payment;
}

bool ZQAlixPayResult::isPaidStatus(const core::Value& status)
{
    if (status.isText()) {
        return status.text() == std::to_string(kPaidCode);
    }
    return status.kind() == core::Value::Kind::Integer && status.integer() == kPaidCode;
}
