/*
 * Keeps the last refresh date under one user-defaults key and formats it relative to a given time.
 */
#include "platform/ui/RefreshLastUpdated.h"

#include "platform/core/DateFormat.h"
#include "platform/core/UserDefaults.h"

namespace ui {

std::optional<core::Date> RefreshLastUpdated::date()
{
    const auto value = core::UserDefaults::standard().objectForKey(kDefaultsKey);
    // A missing value or a value that is not a date counts as no refresh yet.
    if (!value.isDate()) {
        return std::nullopt;
    }
    return value.date();
}

void RefreshLastUpdated::record(core::Date date) { core::UserDefaults::standard().setObject(date, kDefaultsKey); }

std::string RefreshLastUpdated::text(core::Date now)
{
    const auto last = date();
    if (!last) {
        return {};
    }
    const core::DateFormat day("yyyy-MM-dd");
    const core::DateFormat year("yyyy");
    const char* pattern = "yyyy-MM-dd HH:mm";
    // Compares formatted days and years, so "today" means the same calendar day as formatted, not
    // within the last 24 hours.
    if (day.format(*last) == day.format(now)) {
        pattern = "'今天' HH:mm";
    } else if (year.format(*last) == year.format(now)) {
        pattern = "MM-dd HH:mm";
    }
    return "最后更新：" + core::DateFormat(pattern).format(*last);
}

} // namespace ui
