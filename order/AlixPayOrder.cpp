#include "order/AlixPayOrder.h"

#include "platform/core/Text.h"
#include "platform/core/Value.h"

#include <algorithm>

std::vector<std::pair<std::string, const std::string*>> AlixPayOrder::pairs() const
{
    std::vector<std::pair<std::string, const std::string*>> pairs = {
        {"partner", &partner},          {"seller_id", &seller},        {"out_trade_no", &tradeNO},
        {"subject", &productName},      {"body", &productDescription}, {"total_fee", &amount},
        {"notify_url", &notifyURL},     {"service", &serviceName},     {"_input_charset", &inputCharset},
        {"payment_type", &paymentType}, {"return_url", &returnUrl},    {"it_b_pay", &itBPay},
        {"show_url", &showUrl},
    };
    for (const auto& [key, value] : extraParams) {
        pairs.emplace_back(key, &value);
    }
    return pairs;
}

std::string AlixPayOrder::description() const
{
    std::string text;
    for (const auto& [key, value] : pairs()) {
        text += (text.empty() ? "" : "&") + key + "=\"" + *value + "\"";
    }
    return text;
}

AlixPayOrder::Flaw AlixPayOrder::flawOf(const std::string& value, bool inOrderString)
{
    if (!core::text::isValidUtf8(value)) {
        return Flaw::NotUtf8;
    }
    if (core::text::hasControlCharacter(value)) {
        return Flaw::Control;
    }
    if (value.find('"') != std::string::npos) {
        return Flaw::Quote;
    }
    if (inOrderString && value.find('&') != std::string::npos) {
        return Flaw::Ampersand;
    }
    if (inOrderString && value.find('=') != std::string::npos) {
        return Flaw::Equals;
    }
    return Flaw::None;
}

bool AlixPayOrder::isMissing(const std::string& value)
{
    return core::text::isBlank(value) || core::isEmptyValue(core::Value(value)) || value == "(null)";
}

AlixPayOrder::Refusal AlixPayOrder::refusal() const
{
    // The values the order must have; the merchant's settings may be empty
    // where the payment says so itself.
    const std::vector<const std::string*> required = {&tradeNO, &productName, &productDescription};
    for (const auto& [key, value] : pairs()) {
        if (const Flaw flaw = flawOf(*value, true); flaw != Flaw::None) {
            return {key, flaw};
        }
        if (std::find(required.begin(), required.end(), value) != required.end() && isMissing(*value)) {
            return {key, Flaw::Blank};
        }
    }
    return {};
}
