#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

// Formats and reads dates with patterns as the phone's date formatter does
// ("yyyy-MM-dd HH:mm:ss", "MM月dd日"): yyyy yy MM M dd d HH H hh h mm m ss s
// a; text in single quotes is literal. Time zones: "Asia/Shanghai" (the
// default, UTC+8, no daylight saving), "UTC"/"GMT", or "+HH:MM".
class DateFormat {
public:
    explicit DateFormat(std::string pattern, std::string timeZone = "Asia/Shanghai");

    [[nodiscard]] std::string format(Date date) const;
    [[nodiscard]] std::optional<Date> parse(std::string_view text) const;

    [[nodiscard]] static int offsetSeconds(const std::string& timeZone);

private:
    std::string pattern_;
    int offset_;
};

} // namespace core
