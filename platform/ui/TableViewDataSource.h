#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <optional>
#include <string>

namespace ui {

class TableView;

// Where a table gets its sections, rows and cells. The table holds its
// data source weakly and asks it only from reloadData and while tiling the
// visible rows.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    [[nodiscard]] virtual int numberOfSectionsInTableView(TableView& tableView);
    [[nodiscard]] virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    // A null cell leaves the row empty (a blank cell is shown).
    [[nodiscard]] virtual TableViewCellPtr cellForRowAtIndexPath(TableView& tableView, IndexPath indexPath) = 0;
    // Plain title headers and footers, when no view is given.
    [[nodiscard]] virtual std::optional<std::string> titleForHeaderInSection(TableView& tableView, int section);
    [[nodiscard]] virtual std::optional<std::string> titleForFooterInSection(TableView& tableView, int section);
};

} // namespace ui
