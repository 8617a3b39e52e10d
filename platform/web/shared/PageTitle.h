#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace web {

// A page's title as the app keeps it: no page can hand the app, its
// navigation bar or its share panel a title longer than a person reads.
class PageTitle {
public:
    PageTitle() = delete;

    // The most of a title kept, in UTF-16 units as the phone counts them.
    static constexpr std::size_t kMaxUnits = 256;

    // The first kMaxUnits units of the title; a character that would be
    // split is left out.
    [[nodiscard]] static std::string capped(std::string_view title);
};

} // namespace web
