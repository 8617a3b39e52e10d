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

    // Editing. A row may be swiped to delete only where this answers true
    // (no row by default); confirming the deletion calls commitEditingStyle,
    // where the data source drops the row from its data and reloads the
    // table (or hides it when nothing is left).
    [[nodiscard]] virtual bool canEditRowAtIndexPath(TableView& tableView, IndexPath indexPath);
    virtual void commitEditingStyle(TableView& tableView, TableViewCell::EditingStyle style, IndexPath indexPath);
};

} // namespace ui
