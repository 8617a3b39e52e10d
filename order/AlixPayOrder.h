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
    // value early and let the rest pass for pairs of its own. In a value of
    // the order string an "&" or "=" is refused too: a reader that splits
    // the string on "&" before it honours the quotes would see a pair of its
    // own there (so a notify address with a query cannot be carried, which
    // Alipay refuses as well). A value the order must have (the trade
    // number, subject and body) is missing when it is empty, blank or a
    // text that stands for nothing.
    enum class Flaw { None, NotUtf8, Control, Quote, Ampersand, Equals, Blank };
    // The value's first flaw, in the order above; `inOrderString` for a
    // value of the order string (not for an address or number that another
    // channel takes whole, whose query may hold "&" and "=").
    [[nodiscard]] static Flaw flawOf(const std::string& value, bool inOrderString);
    // Whether a value stands for nothing: empty, blank of any kind (an
    // ideographic space among them), or the emptiness test's "nil" and
    // "(null)", as a pay id or a missing answer field may read.
    [[nodiscard]] static bool isMissing(const std::string& value);

    // A value the order string cannot carry: its key and its flaw.
    struct Refusal {
        std::string key;
        Flaw flaw = Flaw::None;
    };
    // The first value the order string cannot carry, in its order: a flaw
    // of any value, or a missing trade number, subject or body; none when
    // all can stand.
    [[nodiscard]] Refusal refusal() const;

private:
    // Each key the order string writes and its value, in its order.
    [[nodiscard]] std::vector<std::pair<std::string, const std::string*>> pairs() const;
};
