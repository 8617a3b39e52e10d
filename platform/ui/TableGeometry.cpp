#include "platform/ui/TableGeometry.h"

namespace ui {

void TableGeometry::rebuild(double tableHeaderHeight, std::vector<Section> sections, double tableFooterHeight)
{
    sections_.clear();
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
        placed.heights = std::move(heights);
        sections_.push_back(std::move(placed));
    }
    tableFooterTop_ = y;
    tableFooterHeight_ = tableFooterHeight;
}

int TableGeometry::rowCount(int section) const
{
    if (section < 0 || section >= sectionCount()) {
        return 0;
    }
    return static_cast<int>(sections_[static_cast<std::size_t>(section)].rowTops.size());
}

bool TableGeometry::contains(IndexPath path) const { return path.row >= 0 && path.row < rowCount(path.section); }

TableGeometry::Span TableGeometry::row(IndexPath path) const
{
    if (!contains(path)) {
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
    std::vector<IndexPath> rows;
    for (int section = 0; section < sectionCount(); ++section) {
        for (int r = 0; r < rowCount(section); ++r) {
            if (row({section, r}).overlaps(from, to)) {
                rows.push_back({section, r});
            }
        }
    }
    return rows;
}

std::optional<IndexPath> TableGeometry::rowAt(double y) const
{
    const auto rows = rowsIn(y, y + 0.001);
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front();
}

} // namespace ui
