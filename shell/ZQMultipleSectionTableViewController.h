#pragma once

#include "shell/ZQBaseTableViewController.h"

// The grouped list: `dataSource` holds one list of rows per section, and
// the rows are asked for on each appearance while there are none; rowAt
// reads a row from its section's list.
class ZQMultipleSectionTableViewController : public ZQBaseTableViewController {
public:
    explicit ZQMultipleSectionTableViewController(std::string layoutName = {});
    [[nodiscard]] std::string className() const override { return "ZQMultipleSectionTableViewController"; }

    void viewWillAppear(bool animated) override;

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    // Row `path.row` of the section's list.
    [[nodiscard]] const core::Value& rowValueAt(ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] std::optional<double> heightForFooterInSection(ui::TableView& table, int section) override;

private:
    // The section's list of rows; null for a section that is not there.
    [[nodiscard]] core::ListPtr sectionRows(int section);
};
