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

bool AlixPayOrder::isSignable(const std::string& value)
{
    return value.find('"') == std::string::npos && !core::text::hasControlCharacter(value);
}

bool AlixPayOrder::hasSignableValues() const
{
    const auto written = pairs();
    return std::all_of(written.begin(), written.end(),
                       [](const auto& pair) { return isSignable(pair.first) && isSignable(*pair.second); });
}
