/*
 * Turns an order's price text into an exact amount in cents and writes it back with two decimals.
 * read parses the digits into an int64, checking for overflow at each step. ofPrice first screens
 * the value's text with isDecimalText, then subtracts the cut, formats the result with "%.2f" and
 * passes it through read, so every amount is built by read.
 */
#include "order/ZQPayAmount.h"

#include <cstdio>
#include <limits>

std::optional<ZQPayAmount> ZQPayAmount::read(const std::string& text)
{
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
    const bool hasPoint = point != std::string::npos;
    // Rejects "" and ".5" (no whole part), "88." (point with no decimals) and "88.505" (more than
    // two decimals).
    if (whole.empty() || (hasPoint && (decimals.empty() || decimals.size() > 2))) {
        return std::nullopt;
    }
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    std::int64_t cents = 0;
    // The whole yuan, then the decimals padded to two: "88.5" is 8850 cents.
    for (const char c : whole + decimals + std::string(2 - decimals.size(), '0')) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const int digit = c - '0';
        // Before each cents*10+digit, checks that cents is at most (max−digit)/10, so the step
        // cannot overflow int64.
        if (cents > (kMost - digit) / 10) {
            return std::nullopt;
        }
        cents = cents * 10 + digit;
    }
    // "0" and "0.00" give no amount.
    if (cents == 0) {
        return std::nullopt;
    }
    return ZQPayAmount(cents);
}

std::string ZQPayAmount::text() const
{
    const std::int64_t rest = cents_ % 100;
    // The cents are padded to two digits: 8805 gives "88.05" and 8850 gives "88.50".
    return std::to_string(cents_ / 100) + (rest < 10 ? ".0" : ".") + std::to_string(rest);
}

bool ZQPayAmount::isDecimalText(const std::string& text)
{
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Empty text or a lone "." has no digit and is not decimal text.
    return digit;
}

std::optional<ZQPayAmount> ZQPayAmount::ofPrice(const core::Value& price, float cut)
{
    // Unset and null write no digits: neither is a decimal text.
    if (!isDecimalText(price.stringValue())) {
        return std::nullopt;
    }
    char text[64];
    // A cut larger than the price prints with a minus sign, which read rejects: price "88" less
    // 100 gives "-12.00", so there is no amount.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(price.floatValue() - cut));
    return read(text);
}
