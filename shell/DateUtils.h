#pragma once

#include "platform/core/Value.h"

#include <string>

// Dates as the screens write them, in the device's time zone (China), and
// texts of seconds since 1970 turned into dates.
namespace DateUtils {

[[nodiscard]] std::string dateToTimeString(core::Date date);
[[nodiscard]] std::string dateToYearStr(core::Date date);
[[nodiscard]] std::string dateToDateStr(core::Date date);
[[nodiscard]] std::string dateToDateAndTimeStr(core::Date date);
[[nodiscard]] std::string dateToMonth(core::Date date);
// "1" for Monday to "7" for Sunday, in Shanghai.
[[nodiscard]] std::string dateToWeek(core::Date date);

// The empty text for the text "nil" or a count of 0 (an empty text included).
[[nodiscard]] std::string secondChangToDateAndTimeString(const std::string& seconds);
[[nodiscard]] std::string secondChangToDateString(const std::string& seconds);
[[nodiscard]] std::string secondChangToYearMonth(const std::string& seconds);
[[nodiscard]] std::string secondChangToMonth(const std::string& seconds);
[[nodiscard]] core::Date secondChangToNSDate(const std::string& seconds);
// A "yyyy-MM-dd" date as seconds since 1970; "0" when it is no such date,
// the empty text for "nil".
[[nodiscard]] std::string dateToSecondChang(const std::string& date);

} // namespace DateUtils
