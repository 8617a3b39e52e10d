#include "app/DateText.h"

#include <charconv>
#include <vector>

namespace date_text {

namespace {

// The most digits a year may be typed with and still be read as a year
// (to be refused when it is not four).
constexpr std::size_t kLongestYear = 9;

// The numbers of the text between the separators, as many as `widths`
// holds, each of 1 to its width of digits; nothing when the text is not so.
std::optional<std::vector<int>> numbers(std::string_view text, char separator, const std::vector<std::size_t>& widths)
{
    std::vector<int> found;
    for (const std::size_t width : widths) {
        const bool last = found.size() + 1 == widths.size();
        const auto end = text.find(separator);
        if (last != (end == std::string_view::npos)) {
            return std::nullopt;
        }
        const std::string_view digits = text.substr(0, end);
        int value = 0;
        const auto* stop = digits.data() + digits.size();
        const auto read = std::from_chars(digits.data(), stop, value);
        if (digits.empty() || digits.size() > width || read.ec != std::errc() || read.ptr != stop || value < 0) {
            return std::nullopt;
        }
        found.push_back(value);
        text.remove_prefix(last ? digits.size() : end + 1);
    }
    return found;
}

// The number in at least `width` digits, zeros in front.
std::string padded(int value, std::size_t width)
{
    std::string digits = std::to_string(value);
    return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// A day "yyyy-M-d" padded, or nothing with the reason; the text itself
// when it is not of that shape.
std::optional<std::string> day(std::string_view text, std::string& why)
{
    const auto parts = numbers(text, '-', {kLongestYear, 2, 2});
    if (!parts) {
        return std::string(text);
    }
    const int year = (*parts)[0];
    const int month = (*parts)[1];
    const int date = (*parts)[2];
    // The wheels show a year in four digits, from 0001: a shorter one is
    // not read as the year 27 or 0 of the wheels.
    if (text.find('-') != 4 || year == 0) {
        why = "no such date: " + std::string(text) + " (a year has four digits, from 0001)";
        return std::nullopt;
    }
    const std::string yearMonth = padded(year, 4) + "-" + padded(month, 2);
    const std::string shown = yearMonth + "-" + padded(date, 2);
    if (month < 1 || month > 12) {
        why = "no such date: " + shown + " (a year has 12 months)";
        return std::nullopt;
    }
    if (date < 1 || date > daysIn(year, month)) {
        why = "no such date: " + shown + " (" + yearMonth + " has " + std::to_string(daysIn(year, month)) + " days)";
        return std::nullopt;
    }
    return shown;
}

// A time "H:m" padded, or nothing with the reason; the text itself when
// it is not of that shape.
std::optional<std::string> timeOfDay(std::string_view text, std::string& why)
{
    const auto parts = numbers(text, ':', {2, 2});
    if (!parts) {
        return std::string(text);
    }
    const std::string shown = padded((*parts)[0], 2) + ":" + padded((*parts)[1], 2);
    if ((*parts)[0] > 23 || (*parts)[1] > 59) {
        why = "no such time: " + shown + " (hours run from 00 to 23, minutes from 00 to 59)";
        return std::nullopt;
    }
    return shown;
}

} // namespace

std::optional<std::string> asShown(std::string_view typed, std::string& why)
{
    const auto space = typed.find(' ');
    if (space == std::string_view::npos) {
        return typed.find(':') == std::string_view::npos ? day(typed, why) : timeOfDay(typed, why);
    }
    const auto date = day(typed.substr(0, space), why);
    if (!date) {
        return std::nullopt;
    }
    const auto clock = timeOfDay(typed.substr(space + 1), why);
    if (!clock) {
        return std::nullopt;
    }
    return *date + " " + *clock;
}

} // namespace date_text
