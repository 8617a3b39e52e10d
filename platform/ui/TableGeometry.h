#pragma once

#include "platform/ui/IndexPath.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace ui {

// Where the parts of a table lie, top to bottom: the table header view,
// then per section its header, its rows and its footer, then the table
// footer view. Filled from the heights the table gathered at a reload.
class TableGeometry {
public:
    struct Section {
        double headerHeight = 0;
        std::vector<double> rowHeights;
        double footerHeight = 0;
    };
    struct Span {
        double top = 0;
        double height = 0;
        [[nodiscard]] double bottom() const { return top + height; }
        // Whether the span shows in [from, to).
        [[nodiscard]] bool overlaps(double from, double to) const { return height > 0 && top < to && bottom() > from; }
    };

    void rebuild(double tableHeaderHeight, std::vector<Section> sections, double tableFooterHeight);

    [[nodiscard]] int sectionCount() const { return static_cast<int>(sections_.size()); }
    [[nodiscard]] int rowCount(int section) const;
    [[nodiscard]] bool contains(IndexPath path) const;
    [[nodiscard]] Span row(IndexPath path) const;
    [[nodiscard]] Span header(int section) const;
    [[nodiscard]] Span footer(int section) const;
    [[nodiscard]] Span tableFooter() const { return {tableFooterTop_, tableFooterHeight_}; }
    [[nodiscard]] double contentHeight() const { return tableFooterTop_ + tableFooterHeight_; }

    // Rows showing in [from, to), in order.
    [[nodiscard]] std::vector<IndexPath> rowsIn(double from, double to) const;
    // The row at a height, if any.
    [[nodiscard]] std::optional<IndexPath> rowAt(double y) const;

private:
    struct Placed {
        Section heights;
        double top = 0;
        std::vector<double> rowTops;
        double footerTop = 0;
        // Where the last search for a row ended; only speeds up the next.
        mutable std::size_t searchHint = 0;
    };

    // The index of the last of `tops` at or above `y` (0 when none), searched
    // outward from `hint`.
    [[nodiscard]] static std::size_t lastStartingBy(const std::vector<double>& tops, double y, std::size_t hint);

    std::vector<Placed> sections_;
    double tableFooterTop_ = 0;
    double tableFooterHeight_ = 0;
};

} // namespace ui
