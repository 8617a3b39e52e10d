#pragma once

#include "shell/ZQBaseTableViewController.h"

// The grouped list: `dataSource` holds one list of rows per section, and
// the rows are asked for on each appearance while there are none.
class ZQMultipleSectionTableViewController : public ZQBaseTableViewController {
public:
    explicit ZQMultipleSectionTableViewController(std::string layoutName = {});
    [[nodiscard]] std::string className() const override { return "ZQMultipleSectionTableViewController"; }

    void viewWillAppear(bool animated) override;

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] std::optional<double> heightForFooterInSection(ui::TableView& table, int section) override;
};
