#pragma once

#include <string>
#include <utility>
#include <vector>

// One Alipay payment as the merchant's order string describes it. The
// payment sets the merchant, the trade and its amount; the other fields
// keep the values every payment of this app sends.
struct AlixPayOrder {
    std::string partner;
    std::string appName;
    std::string bizType;
    std::string seller;
    std::string tradeNO;
    std::string productName;
    std::string productDescription;
    std::string amount;
    std::string notifyURL;
    std::string serviceName = "mobile.securitypay.pay";
    std::string inputCharset = "utf-8";
    std::string returnUrl;
    std::string paymentType = "1";
    std::string itBPay = "1d";
    std::string showUrl;
    // Further pairs, written after the others in this order.
    std::vector<std::pair<std::string, std::string>> extraParams;

    // The unsigned order string: partner="..."&seller_id="..."&... in the
    // client's key order, every key written, each value between double
    // quotes exactly as it stands (an unset one empty). `appName` and
    // `bizType` are not part of it.
    [[nodiscard]] std::string description() const;

    // Whether a value can stand between the double quotes of the order
    // string as it is: it holds no double quote, which would end it early
    // and let the rest of it pass for pairs of its own, and no control
    // character (a zero byte would end the text that is signed early).
    [[nodiscard]] static bool isSignable(const std::string& value);
    // Whether every value the order string writes is signable.
    [[nodiscard]] bool hasSignableValues() const;

private:
    // Each key the order string writes and its value, in its order.
    [[nodiscard]] std::vector<std::pair<std::string, const std::string*>> pairs() const;
};
