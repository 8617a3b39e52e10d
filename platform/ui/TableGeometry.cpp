/*
 * Turns section and row heights into absolute positions and answers which rows lie in a vertical
 * range. rebuild lays everything out in one downward pass and must run before any query; the
 * lookups by index read the stored tops. rowsIn finds its first candidate per section with a
 * galloping search that starts from a hint kept mutable in each section, so const queries still
 * update it.
 */
#include "platform/ui/TableGeometry.h"

#include <algorithm>

namespace ui {

void TableGeometry::rebuild(double tableHeaderHeight, std::vector<Section> sections, double tableFooterHeight)
{
    sections_.clear();
    // Positions accumulate downward from the table header: header 44, section header 28, rows 44
    // and 44, footer 10 give section top 44, row tops 72 and 116, footer top 160 and the next
    // section at 170.
    double y = tableHeaderHeight;
    for (auto& heights : sections) {
        Placed placed;
        placed.top = y;
        y += heights.headerHeight;
        for (double h : heights.rowHeights) {
            placed.rowTops.push_back(y);
            y += h;
        }
        placed.footerTop = y;
        y += heights.footerHeight;
        // Heights are moved in after their last use; each new section's search hint starts at 0.
        placed.heights = std::move(heights);
        sections_.push_back(std::move(placed));
    }
    tableFooterTop_ = y;
    tableFooterHeight_ = tableFooterHeight;
}

int TableGeometry::rowCount(int section) const
{
    // A section out of range reads as having no rows, which makes contains false for it.
    if (section < 0 || section >= sectionCount()) {
        return 0;
    }
    return static_cast<int>(sections_[static_cast<std::size_t>(section)].rowTops.size());
}

bool TableGeometry::contains(IndexPath path) const { return path.row >= 0 && path.row < rowCount(path.section); }

TableGeometry::Span TableGeometry::row(IndexPath path) const
{
    if (!contains(path)) {
        // An invalid path gives a zero span, which overlaps nothing.
        return {};
    }
    const auto& s = sections_[static_cast<std::size_t>(path.section)];
    const auto r = static_cast<std::size_t>(path.row);
    return {s.rowTops[r], s.heights.rowHeights[r]};
}

TableGeometry::Span TableGeometry::header(int section) const
{
    if (section < 0 || section >= sectionCount()) {
        return {};
    }
    const auto& s = sections_[static_cast<std::size_t>(section)];
    return {s.top, s.heights.headerHeight};
}

TableGeometry::Span TableGeometry::footer(int section) const
{
    if (section < 0 || section >= sectionCount()) {
        return {};
    }
    const auto& s = sections_[static_cast<std::size_t>(section)];
    return {s.footerTop, s.heights.footerHeight};
}

std::vector<IndexPath> TableGeometry::rowsIn(double from, double to) const
{
    // Rows lie top to bottom: only the last row starting at or above `from`
    // and those starting above `to` can show. The first is searched from
    // where the last search of the section ended, as a scrolling table asks
    // near its last answer, so a long list costs no more than a short one.
    std::vector<IndexPath> rows;
    for (int section = 0; section < sectionCount(); ++section) {
        const auto& placed = sections_[static_cast<std::size_t>(section)];
        const auto& tops = placed.rowTops;
        placed.searchHint = lastStartingBy(tops, from, placed.searchHint);
        // Tops ascend, so the scan stops at the first row starting at or below `to`; the overlaps
        // check then drops zero-height rows and a first row that ends exactly at `from`.
        for (auto r = placed.searchHint; r < tops.size() && tops[r] < to; ++r) {
            const IndexPath path{section, static_cast<int>(r)};
            if (row(path).overlaps(from, to)) {
                rows.push_back(path);
            }
        }
    }
    return rows;
}

std::size_t TableGeometry::lastStartingBy(const std::vector<double>& tops, double y, std::size_t hint)
{
    // An empty section answers 0, and the scan in rowsIn then finds nothing.
    if (tops.empty()) {
        return 0;
    }
    // Bounds [low, high) around the answer, widened from the hint by doubling steps.
    std::size_t low = std::min(hint, tops.size() - 1);
    std::size_t high = low + 1;
    std::size_t step = 1;
    // Steps grow 1, 2, 4 so a far-off hint costs few probes: tops 0, 44, 88, 132, 176, y 100 and
    // hint 4 move low 4 to 3 to 1, leaving [1, 3).
    while (low > 0 && tops[low] > y) {
        high = low;
        low = low > step ? low - step : 0;
        step *= 2;
    }
    // Widens upward the same way while the next top is still at or above y.
    while (high < tops.size() && tops[high] <= y) {
        low = high;
        high = std::min(high + step, tops.size());
        step *= 2;
    }
    const auto after = std::upper_bound(tops.begin() + static_cast<std::ptrdiff_t>(low),
                                        tops.begin() + static_cast<std::ptrdiff_t>(high), y);
    const auto index = static_cast<std::size_t>(after - tops.begin());
    // upper_bound gives the first top below y; one before it is the answer. In the example that is
    // 3, so row 2 (top 88). When y is above every top this also yields 0, which the overlaps check
    // rejects.
    return index == 0 ? 0 : index - 1;
}

std::optional<IndexPath> TableGeometry::rowAt(double y) const
{
    // A window of 0.001 picks the row covering y; at a shared edge y equals the upper row's
    // bottom, so the lower row is chosen.
    const auto rows = rowsIn(y, y + 0.001);
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front();
}

} // namespace ui
