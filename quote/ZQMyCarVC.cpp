/*
 * Lists num_ identical car rows, reset to five at each view load. A swipe delete lowers the count
 * and hides the table at zero. A row tap pushes the car model list with the bottom bar hidden, and
 * the right button switches to the first tab.
 */
#include "quote/ZQMyCarVC.h"

#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TabBarController.h"
#include "quote/ZQCarModelVC.h"
#include "shell/AppDelegate.h"

namespace {

// A car row: what its layout holds.
class ZQMyCarCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    // Each cell takes the screen's identifier and its whole content from the layout;
    // cellForRowAtIndexPath sets nothing more, so all rows look alike.
    ZQMyCarCell() : TableViewCell(Style::Default, ZQMyCarVC::kCellIdentifier)
    {
        loadContentLayout("ZQMyCarCell", *this);
    }
    [[nodiscard]] std::string className() const override { return "ZQMyCarCell"; }
};

} // namespace

ZQMyCarVC::ZQMyCarVC() : ZQViewController("ZQMyCarVC") { outlet("tableView", tableView_); }

ZQMyCarVC::~ZQMyCarVC()
{
    // The table can outlive this screen, so its delegate and data source are cleared to stop calls
    // into a destroyed object.
    if (auto table = tableView_.lock()) {
        table->setDelegate({});
        table->setDataSource({});
    }
}

void ZQMyCarVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    setTitle("我的车辆");
    setRightFlowButton("添加车辆", 70, ui::Color::black(), &ZQMyCarVC::setRightAction);
    // The count resets on every load, so rows deleted earlier come back.
    num_ = kRows;
    auto* table = tableView();
    table->registerCell(kCellIdentifier, [] { return std::make_shared<ZQMyCarCell>(); });
    table->setDataSource(as<ui::TableViewDataSource>());
    table->setDelegate(as<ui::TableViewDelegate>());
    table->setRowHeight(70);
    table->setTableFooterView(std::make_shared<ui::View>());
    table->reloadData();
}

void ZQMyCarVC::setRightAction()
{
    auto app = AppDelegate::shareAppDelegate();
    // Does nothing when there is no app delegate or tab bar controller.
    if (app && app->tabBarController()) {
        app->tabBarController()->setSelectedIndex(0);
    }
}

int ZQMyCarVC::numberOfRowsInSection(ui::TableView&, int) { return num_; }

ui::TableViewCellPtr ZQMyCarVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    return table.dequeueReusableCell(kCellIdentifier, path);
}

void ZQMyCarVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    auto models = std::make_shared<ZQCarModelVC>();
    models->hidesBottomBarWhenPushed = true;
    pushNewViewController(models);
}

bool ZQMyCarVC::canEditRowAtIndexPath(ui::TableView&, ui::IndexPath) { return true; }

std::optional<std::string> ZQMyCarVC::titleForDeleteConfirmationButton(ui::TableView&, ui::IndexPath) { return "删除"; }

void ZQMyCarVC::commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style, ui::IndexPath)
{
    // Only a delete with rows left counts. Because the rows are alike, just the count drops; five
    // deletes take num_ from 5 to 0 and hide the table.
    if (style != ui::TableViewCell::EditingStyle::Delete || num_ == 0) {
        return;
    }
    --num_;
    table.setHidden(num_ == 0);
    table.reloadData();
}
