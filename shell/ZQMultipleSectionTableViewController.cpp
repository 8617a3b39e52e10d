/*
 * Shows a grouped table whose dataSource is a list of sections, each holding its own list of rows.
 * Counts and rows are read through sectionRows. It checks the section's bounds, so a section that
 * is not there gives zero rows and an empty value.
 */
#include "shell/ZQMultipleSectionTableViewController.h"

ZQMultipleSectionTableViewController::ZQMultipleSectionTableViewController(std::string layoutName)
    : ZQBaseTableViewController(std::move(layoutName))
{
    setTableViewStyle(ui::TableView::Style::Grouped);
}

void ZQMultipleSectionTableViewController::viewWillAppear(bool animated)
{
    ZQBaseTableViewController::viewWillAppear(animated);
    // Loads only while there are no sections, so returning to a filled screen keeps its rows.
    if (dataSource()->empty()) {
        loadDataSource();
    }
}

int ZQMultipleSectionTableViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return static_cast<int>(dataSource()->size());
}

core::ListPtr ZQMultipleSectionTableViewController::sectionRows(int section)
{
    const auto& sections = dataSource();
    if (section < 0 || static_cast<std::size_t>(section) >= sections->size()) {
        return nullptr;
    }
    return sections->at(static_cast<std::size_t>(section)).list();
}

int ZQMultipleSectionTableViewController::numberOfRowsInSection(ui::TableView&, int section)
{
    const auto rows = sectionRows(section);
    return rows ? static_cast<int>(rows->size()) : 0;
}

const core::Value& ZQMultipleSectionTableViewController::rowValueAt(ui::IndexPath path)
{
    // The result is a reference, so a missing row returns this shared default value, which
    // outlives the call.
    static const core::Value none;
    const auto rows = sectionRows(path.section);
    if (!rows || path.row < 0 || static_cast<std::size_t>(path.row) >= rows->size()) {
        return none;
    }
    return rows->at(static_cast<std::size_t>(path.row));
}

std::optional<double> ZQMultipleSectionTableViewController::heightForHeaderInSection(ui::TableView&, int)
{
    // Headers and footers are given one point each, not left to the table's default.
    return 1.0;
}

std::optional<double> ZQMultipleSectionTableViewController::heightForFooterInSection(ui::TableView&, int)
{
    return 1.0;
}
