#pragma once

#include <compare>
#include <string>

namespace ui {

// A row of a table (or an item of a wheel): its section and its row.
struct IndexPath {
    int section = 0;
    int row = 0;

    friend bool operator==(const IndexPath&, const IndexPath&) = default;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

// "[section, row]" for messages.
[[nodiscard]] std::string toString(IndexPath path);

} // namespace ui
