/*
 * Formats dates with fixed patterns and converts between texts of seconds since 1970 and dates.
 * Every formatter goes through formatted, which builds a new core::DateFormat on each call. The
 * readers of seconds texts share fromSeconds, so they all treat an empty value or a zero count the
 * same way.
 */
#include "shell/DateUtils.h"

#include "platform/core/DateFormat.h"

#include <cmath>

namespace DateUtils {

namespace {

std::string formatted(core::Date date, const char* pattern) { return core::DateFormat(pattern).format(date); }

std::string fromSeconds(const std::string& seconds, const char* pattern)
{
    const core::Value text(seconds);
    // An empty value, or an integer reading of 0, gives the empty text instead of a 1970 date.
    if (core::isEmptyValue(text) || text.intValue() == 0) {
        return {};
    }
    return formatted(secondChangToNSDate(seconds), pattern);
}

} // namespace

std::string dateToTimeString(core::Date date) { return formatted(date, "HH:mm"); }
std::string dateToYearStr(core::Date date) { return formatted(date, "yyyy"); }
std::string dateToDateStr(core::Date date) { return formatted(date, "yyyy-MM-dd"); }
std::string dateToDateAndTimeStr(core::Date date) { return formatted(date, "yyyy-MM-dd HH:mm"); }
std::string dateToMonth(core::Date date) { return formatted(date, "MM"); }

std::string dateToWeek(core::Date date)
{
    // Shifts the time to Shanghai local time, so the day boundary falls at local midnight.
    const double local = date.seconds + core::DateFormat::offsetSeconds("Asia/Shanghai");
    // 1970-01-01 was a Thursday: day 0 is weekday 4 counted from Sunday.
    const std::int64_t days = core::integerFromReal(std::floor(local / 86400));
    // Adding 7 keeps negative remainders (dates before 1970) in range. Day -1 gives (-1 + 7 + 4) %
    // 7 = 3, Wednesday; day 0 gives 4; Sunday's 0 becomes "7".
    const std::int64_t sundayBased = (days % 7 + 7 + 4) % 7;
    return std::to_string(sundayBased == 0 ? 7 : sundayBased);
}

std::string secondChangToDateAndTimeString(const std::string& seconds)
{
    return fromSeconds(seconds, "yyyy-MM-dd HH:mm");
}
std::string secondChangToDateString(const std::string& seconds) { return fromSeconds(seconds, "yyyy-MM-dd"); }
std::string secondChangToYearMonth(const std::string& seconds) { return fromSeconds(seconds, "yyyy-MM"); }
std::string secondChangToMonth(const std::string& seconds) { return fromSeconds(seconds, "MM"); }

core::Date secondChangToNSDate(const std::string& seconds)
{
    // The text's integer reading becomes the seconds; unlike fromSeconds, this makes no empty or
    // zero check.
    return core::Date{static_cast<double>(core::Value(seconds).intValue())};
}

std::string dateToSecondChang(const std::string& date)
{
    if (core::isEmptyValue(core::Value(date))) {
        return {};
    }
    const auto parsed = core::DateFormat("yyyy-MM-dd").parse(date);
    // A parsed date's seconds are cut to a whole number; a text that does not parse gives "0".
    return parsed ? std::to_string(static_cast<long long>(parsed->seconds)) : "0";
}

} // namespace DateUtils
