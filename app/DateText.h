#pragma once

#include <optional>
#include <string>
#include <string_view>

// A date or a time typed for a date picker, read as a person means it.
namespace date_text {

// The text as the picker's wheels show it, its numbers padded ("2027-1-5"
// is "2027-01-05", "2027-1-5 8:30" is "2027-01-05 08:30"), or nothing
// with the reason in `why` when it names no real day or time: a year not
// of four digits or 0000, a day past its month's end, a month past 12, an
// hour past 23 ("no such date: 2027-02-30 (2027-02 has 28 days)"). A text
// of another shape comes back as it was typed, for the picker to judge.
[[nodiscard]] std::optional<std::string> asShown(std::string_view typed, std::string& why);

} // namespace date_text
