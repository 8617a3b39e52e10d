#include "order/AlixPayOrder.h"

#include "platform/core/Text.h"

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

AlixPayOrder::Flaw AlixPayOrder::flawOf(const std::string& value, bool fromOutside)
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
    if (fromOutside && value.find('&') != std::string::npos) {
        return Flaw::Ampersand;
    }
    if (fromOutside && value.find('=') != std::string::npos) {
        return Flaw::Equals;
    }
    return Flaw::None;
}

AlixPayOrder::Refusal AlixPayOrder::refusal() const
{
    // The values a person types or the service sends: the rest are the
    // merchant's settings and the client's fixed values.
    const std::vector<const std::string*> outside = {&tradeNO, &productName, &productDescription, &notifyURL};
    for (const auto& [key, value] : pairs()) {
        const bool fromOutside = std::find(outside.begin(), outside.end(), value) != outside.end();
        if (const Flaw flaw = flawOf(*value, fromOutside); flaw != Flaw::None) {
            return {key, flaw};
        }
        if ((value == &productName || value == &productDescription) && core::text::isBlank(*value)) {
            return {key, Flaw::Blank};
        }
    }
    return {};
}
