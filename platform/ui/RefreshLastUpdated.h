#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

namespace ui {

// The time the last pull-to-refresh ended: one date shared by every header
// and kept in the user defaults across launches.
class RefreshLastUpdated {
public:
    static constexpr const char* kDefaultsKey = "ZQRefreshLastUpdatedTime";

    [[nodiscard]] static std::optional<core::Date> date();
    static void record(core::Date date);
    // "最后更新：今天 HH:mm" on the day of `now`, "最后更新：MM-dd HH:mm" in its
    // year, "最后更新：yyyy-MM-dd HH:mm" before; "" until a refresh has ended.
    [[nodiscard]] static std::string text(core::Date now);
};

} // namespace ui
