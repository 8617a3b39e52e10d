#include "order/ZQPayAmount.h"

#include <limits>

std::optional<ZQPayAmount> ZQPayAmount::read(const std::string& text)
{
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
    const bool hasPoint = point != std::string::npos;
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
        if (cents > (kMost - digit) / 10) {
            return std::nullopt;
        }
        cents = cents * 10 + digit;
    }
    if (cents == 0) {
        return std::nullopt;
    }
    return ZQPayAmount(cents);
}

std::string ZQPayAmount::text() const
{
    const std::int64_t rest = cents_ % 100;
    return std::to_string(cents_ / 100) + (rest < 10 ? ".0" : ".") + std::to_string(rest);
}
