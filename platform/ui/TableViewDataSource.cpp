/*
 * Default answers for the optional data source calls: one section, no header or footer titles, no
 * editable row, and a commit that does nothing.
 */
#include "platform/ui/TableViewDataSource.h"

namespace ui {

int TableViewDataSource::numberOfSectionsInTableView(TableView&) { return 1; }

std::optional<std::string> TableViewDataSource::titleForHeaderInSection(TableView&, int) { return std::nullopt; }

std::optional<std::string> TableViewDataSource::titleForFooterInSection(TableView&, int) { return std::nullopt; }

bool TableViewDataSource::canEditRowAtIndexPath(TableView&, IndexPath) { return false; }

void TableViewDataSource::commitEditingStyle(TableView&, TableViewCell::EditingStyle, IndexPath) {}

} // namespace ui
