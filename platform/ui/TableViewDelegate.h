#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableViewCell.h"

#include <optional>
#include <string>

namespace ui {

class TableView;

// What a table asks of and tells its delegate. Every operation is optional:
// a height left unanswered (nullopt) takes the table's own value, a view
// left unanswered (null) none. The table holds its delegate weakly; it is
// also the table's scroll view delegate.
class TableViewDelegate : public ScrollViewDelegate {
public:
    [[nodiscard]] virtual std::optional<double> heightForRowAtIndexPath(TableView& tableView, IndexPath indexPath);
    [[nodiscard]] virtual std::optional<double> heightForHeaderInSection(TableView& tableView, int section);
    [[nodiscard]] virtual std::optional<double> heightForFooterInSection(TableView& tableView, int section);
    [[nodiscard]] virtual ViewPtr viewForHeaderInSection(TableView& tableView, int section);
    [[nodiscard]] virtual ViewPtr viewForFooterInSection(TableView& tableView, int section);
    virtual void willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath);
    virtual void didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath);
    virtual void didDeselectRowAtIndexPath(TableView& tableView, IndexPath indexPath);
    // What a swipe on an editable row offers: Delete unless answered.
    [[nodiscard]] virtual TableViewCell::EditingStyle editingStyleForRowAtIndexPath(TableView& tableView,
                                                                                    IndexPath indexPath);
    // The title of the delete confirmation; "删除" when unanswered.
    [[nodiscard]] virtual std::optional<std::string> titleForDeleteConfirmationButton(TableView& tableView,
                                                                                      IndexPath indexPath);
};

} // namespace ui
