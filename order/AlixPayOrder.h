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

    // What keeps a value from standing between the double quotes of the
    // order string as it is, in the order they are looked for. Bytes that
    // are not well-formed UTF-8 (an overlong form, a lone continuation byte)
    // break the string's declared charset; a control character could end
    // the signed text early (a zero byte); a double quote would end the
    // value early and let the rest pass for pairs of its own. In a value
    // that a person types or the service sends an "&" or "=" is refused
    // too: a reader that splits the string on "&" before it honours the
    // quotes would see a pair of its own there.
    enum class Flaw { None, NotUtf8, Control, Quote, Ampersand, Equals, Blank };
    // The value's first flaw, in the order above; `fromOutside` for a value
    // a person types or the service sends.
    [[nodiscard]] static Flaw flawOf(const std::string& value, bool fromOutside);

    // A value the order string cannot carry: its key and its flaw.
    struct Refusal {
        std::string key;
        Flaw flaw = Flaw::None;
    };
    // The first value the order string cannot carry, in its order: a flaw
    // of any value, or a blank subject or body; none when all can stand.
    [[nodiscard]] Refusal refusal() const;

private:
    // Each key the order string writes and its value, in its order.
    [[nodiscard]] std::vector<std::pair<std::string, const std::string*>> pairs() const;
};
