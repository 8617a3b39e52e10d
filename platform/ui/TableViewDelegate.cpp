/*
 * Default answers for every delegate call: nullopt heights and title so the table falls back to
 * its own values, null header and footer views, and notifications that do nothing.
 */
#include "platform/ui/TableViewDelegate.h"

namespace ui {

std::optional<double> TableViewDelegate::heightForRowAtIndexPath(TableView&, IndexPath) { return std::nullopt; }

std::optional<double> TableViewDelegate::heightForHeaderInSection(TableView&, int) { return std::nullopt; }

std::optional<double> TableViewDelegate::heightForFooterInSection(TableView&, int) { return std::nullopt; }

ViewPtr TableViewDelegate::viewForHeaderInSection(TableView&, int) { return nullptr; }

ViewPtr TableViewDelegate::viewForFooterInSection(TableView&, int) { return nullptr; }

void TableViewDelegate::willDisplayCell(TableView&, TableViewCell&, IndexPath) {}

void TableViewDelegate::didSelectRowAtIndexPath(TableView&, IndexPath) {}

void TableViewDelegate::didDeselectRowAtIndexPath(TableView&, IndexPath) {}

// Because Delete is the default, any row the data source lets be edited can show a delete
// confirmation unless this is overridden.
TableViewCell::EditingStyle TableViewDelegate::editingStyleForRowAtIndexPath(TableView&, IndexPath)
{
    return TableViewCell::EditingStyle::Delete;
}

std::optional<std::string> TableViewDelegate::titleForDeleteConfirmationButton(TableView&, IndexPath)
{
    return std::nullopt;
}

} // namespace ui
