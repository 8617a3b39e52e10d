/*
 * Formats and parses dates with a small pattern language of letter runs (y, M, d, H, h, m, s, a)
 * and quoted literals, at a fixed offset from UTC. Both directions go through a day count since
 * 1970-01-01 in the proleptic Gregorian calendar: format shifts seconds by the offset and breaks
 * them into civil fields, parse reads the fields back and subtracts the offset. No time-zone
 * database is used; offsetSeconds decides the offset.
 */
#include "platform/core/DateFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace core {

namespace {

struct Civil {
    int year, month, day, hour, minute, second;
};

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d)
{
    // Counts years from March so the leap day ends the year; for 1970-01-01 this gives year 1969,
    // day-of-year 306, and the final subtraction brings the total to 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

Civil civilFromSeconds(std::int64_t seconds)
{
    // Floor division: -1 second becomes day -1 with 86399 seconds left, i.e. 23:59:59 on the day
    // before the epoch.
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Shifts the count to start at March 1 of year 0, so the inverse of daysFromCivil applies.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = static_cast<int>(yoe) + static_cast<int>(era * 400);
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return Civil{y + (m <= 2), static_cast<int>(m), static_cast<int>(d), static_cast<int>(rest / 3600),
                 static_cast<int>(rest % 3600 / 60), static_cast<int>(rest % 60)};
}

std::string padded(int value, int width)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

// Length of the run of identical pattern letters starting at `at`; "yyyy" gives 4.
std::size_t runLength(const std::string& pattern, std::size_t at)
{
    std::size_t n = 1;
    while (at + n < pattern.size() && pattern[at + n] == pattern[at]) ++n;
    return n;
}

} // namespace

DateFormat::DateFormat(std::string pattern, std::string timeZone)
    : pattern_(std::move(pattern)), offset_(offsetSeconds(timeZone))
{
}

int DateFormat::offsetSeconds(const std::string& timeZone)
{
    // Three zone names give eight hours; "+05:30" gives 19800 seconds, "-03:00" gives -10800, and
    // any other text gives 0, i.e. UTC.
    if (timeZone == "Asia/Shanghai" || timeZone == "Asia/Chongqing" || timeZone == "PRC") {
        return 8 * 3600;
    }
    if (timeZone.size() == 6 && (timeZone[0] == '+' || timeZone[0] == '-') && timeZone[3] == ':') {
        const int sign = timeZone[0] == '-' ? -1 : 1;
        return sign * (std::atoi(timeZone.substr(1, 2).c_str()) * 3600 + std::atoi(timeZone.substr(4, 2).c_str()) * 60);
    }
    return 0;
}

std::string DateFormat::format(Date date) const
{
    // Held within some thirty million years either way, so the calendar arithmetic cannot overflow.
    constexpr double kFarthest = 1e15;
    const auto local = integerFromReal(std::floor(std::clamp(date.seconds, -kFarthest, kFarthest))) + offset_;
    const Civil c = civilFromSeconds(local);
    std::string out;
    for (std::size_t i = 0; i < pattern_.size();) {
        const char ch = pattern_[i];
        // Text between single quotes is copied as is; an unclosed quote copies the rest of the
        // pattern.
        if (ch == '\'') {
            const auto close = pattern_.find('\'', i + 1);
            out += pattern_.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? pattern_.size() : close + 1;
            continue;
        }
        const std::size_t n = runLength(pattern_, i);
        const int width = static_cast<int>(n);
        switch (ch) {
        // The run length is the zero-padded width, except "yy", which keeps the last two digits of
        // the year. With an offset of eight hours, 0 seconds formats "HH:mm" as "08:00".
        case 'y': out += n == 2 ? padded(c.year % 100, 2) : padded(c.year, width); break;
        case 'M': out += padded(c.month, width); break;
        case 'd': out += padded(c.day, width); break;
        case 'H': out += padded(c.hour, width); break;
        // 12-hour clock: hour 0 shows 12, hour 13 shows 1.
        case 'h': out += padded(c.hour % 12 == 0 ? 12 : c.hour % 12, width); break;
        case 'm': out += padded(c.minute, width); break;
        case 's': out += padded(c.second, width); break;
        case 'a': out += c.hour < 12 ? "上午" : "下午"; break;
        default: out += pattern_.substr(i, n); break;
        }
        i += n;
    }
    return out;
}

std::optional<Date> DateFormat::parse(std::string_view text) const
{
    Civil c{1970, 1, 1, 0, 0, 0};
    std::size_t t = 0;
    const auto readNumber = [&](std::size_t maxDigits, int& target) {
        std::size_t digits = 0;
        int value = 0;
        while (t < text.size() && digits < maxDigits && text[t] >= '0' && text[t] <= '9') {
            value = value * 10 + (text[t] - '0');
            ++t;
            ++digits;
        }
        target = value;
        return digits > 0;
    };
    for (std::size_t i = 0; i < pattern_.size();) {
        const char ch = pattern_[i];
        const std::size_t n = runLength(pattern_, i);
        int* target = nullptr;
        switch (ch) {
        case 'y': target = &c.year; break;
        case 'M': target = &c.month; break;
        case 'd': target = &c.day; break;
        case 'H':
        case 'h': target = &c.hour; break;
        case 'm': target = &c.minute; break;
        case 's': target = &c.second; break;
        default: break;
        }
        if (target) {
            // Digit limits: "yy" reads 2, any other year run 4, a single letter up to 2 (so "d"
            // takes "5" or "15"), and longer runs their length.
            const std::size_t maxDigits = ch == 'y' ? (n == 2 ? 2 : 4) : (n == 1 ? 2 : n);
            if (!readNumber(maxDigits, *target)) {
                return std::nullopt;
            }
            if (ch == 'y' && n == 2) {
                // Two-digit years fall in the 2000s: "26" becomes 2026.
                c.year += 2000;
            }
            i += n;
            continue;
        }
        // Any other pattern character, its whole run included, must appear verbatim in the text.
        const std::string literal = pattern_.substr(i, n);
        if (text.substr(t, literal.size()) != literal) {
            return std::nullopt;
        }
        t += literal.size();
        i += n;
    }
    // Trailing text refuses the parse, as do fields outside month 1–12, day 1–31, hour 0–23,
    // minute 0–59 and second 0–60.
    if (t != text.size() || c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour > 23 || c.minute > 59
        || c.second > 60) {
        return std::nullopt;
    }
    // The text is local time, so the offset is subtracted to get UTC seconds.
    const std::int64_t seconds = daysFromCivil(c.year, c.month, c.day) * 86400 + c.hour * 3600 + c.minute * 60
                                 + c.second - offset_;
    return Date{static_cast<double>(seconds)};
}

} // namespace core
