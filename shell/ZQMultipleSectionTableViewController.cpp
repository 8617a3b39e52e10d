#include "shell/ZQMultipleSectionTableViewController.h"

ZQMultipleSectionTableViewController::ZQMultipleSectionTableViewController(std::string layoutName)
    : ZQBaseTableViewController(std::move(layoutName))
{
    setTableViewStyle(1);
}

void ZQMultipleSectionTableViewController::viewWillAppear(bool animated)
{
    ZQBaseTableViewController::viewWillAppear(animated);
    if (dataSource()->empty()) {
        loadDataSource();
    }
}

int ZQMultipleSectionTableViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return static_cast<int>(dataSource()->size());
}

int ZQMultipleSectionTableViewController::numberOfRowsInSection(ui::TableView&, int section)
{
    const auto& sections = dataSource();
    if (section < 0 || static_cast<std::size_t>(section) >= sections->size()) {
        return 0;
    }
    const auto rows = sections->at(static_cast<std::size_t>(section)).list();
    return rows ? static_cast<int>(rows->size()) : 0;
}

std::optional<double> ZQMultipleSectionTableViewController::heightForHeaderInSection(ui::TableView&, int)
{
    return 1.0;
}

std::optional<double> ZQMultipleSectionTableViewController::heightForFooterInSection(ui::TableView&, int)
{
    return 1.0;
}
