#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>

// An amount to pay, read exactly from the text an order gives: whole yuan
// in digits, optionally a point and one or two digits of cents ("88",
// "88.5", "0088.50"), above zero. It is kept in cents and written with two
// decimals ("88.00", "88.50"), the one text the payment screens show and
// the Alipay order signs.
class ZQPayAmount {
public:
    // The amount the text names; none for any other text: empty, a sign, a
    // blank, an exponent, a point without digits on both sides, more than
    // two decimals, zero, or more cents than the amount can hold.
    [[nodiscard]] static std::optional<ZQPayAmount> read(const std::string& text);
    // The amount an order's price gives less a cut: the price read and the
    // cut subtracted in single precision, then written to the cent
    // ("%.2f") and read as above. None for a price that is no plain decimal
    // number (unset, null, a sign, an exponent, "inf"), or an amount not
    // above zero.
    [[nodiscard]] static std::optional<ZQPayAmount> ofPrice(const core::Value& price, float cut);
    // Whether the text is a plain decimal number: digits with at most one
    // point among or after them, nothing else (no sign, exponent, blank or
    // hexadecimal form).
    [[nodiscard]] static bool isDecimalText(const std::string& text);

    [[nodiscard]] std::int64_t cents() const { return cents_; }
    // The amount with two decimals: "88.00".
    [[nodiscard]] std::string text() const;

private:
    explicit ZQPayAmount(std::int64_t cents) : cents_(cents) {}

    std::int64_t cents_;
};
