#include "order/AlixPayOrder.h"

std::string AlixPayOrder::description() const
{
    const std::pair<const char*, const std::string*> pairs[] = {
        {"partner", &partner},          {"seller_id", &seller},        {"out_trade_no", &tradeNO},
        {"subject", &productName},      {"body", &productDescription}, {"total_fee", &amount},
        {"notify_url", &notifyURL},     {"service", &serviceName},     {"_input_charset", &inputCharset},
        {"payment_type", &paymentType}, {"return_url", &returnUrl},    {"it_b_pay", &itBPay},
        {"show_url", &showUrl},
    };
    std::string text;
    const auto add = [&text](const std::string& key, const std::string& value) {
        text += (text.empty() ? "" : "&") + key + "=\"" + value + "\"";
    };
    for (const auto& [key, value] : pairs) {
        add(key, *value);
    }
    for (const auto& [key, value] : extraParams) {
        add(key, value);
    }
    return text;
}
