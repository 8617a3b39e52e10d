#include "account/ZQSetingVC.h"

#include "account/ZQMyLocationVC.h"
#include "account/ZQUserInfoEditVC.h"

namespace {

constexpr const char* kAddressRow = "保单邮件地址";

} // namespace

ZQSetingVC::ZQSetingVC() : ZQBaseTableViewController("ZQSetingVC")
{
    outlet("headerView", headerView_);
    outlet("avatarBtn", avatarBtn_);
    action("setMessageAction", [this](ui::Control&) { setMessageAction(); });
}

void ZQSetingVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    setTitle("我的");
    tableView()->setBackgroundColor(ui::Color::rgb(240, 241, 241));
    if (auto header = headerView_.lock()) {
        header->removeFromSuperview();
        tableView()->setTableHeaderView(header);
    }
    setExtraCellLineHidden(*tableView());
    if (auto* avatar = avatarBtn()) {
        avatar->layer().setCornerRadius(avatar->frame().width() / 2);
        avatar->layer().setBorderWidth(2);
        avatar->layer().setBorderColor(ui::Color::rgb(240, 241, 241));
    }
}

void ZQSetingVC::openHidingTabs(ui::ViewControllerPtr screen)
{
    screen->hidesBottomBarWhenPushed = true;
    pushNewViewController(std::move(screen));
}

void ZQSetingVC::setMessageAction() { openHidingTabs(std::make_shared<ZQUserInfoEditVC>()); }

int ZQSetingVC::numberOfRowsInSection(ui::TableView&, int) { return 1; }

ui::TableViewCellPtr ZQSetingVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    auto cell = ZQBaseTableViewController::cellForRowAtIndexPath(table, path);
    cell->textLabel().setText(kAddressRow);
    cell->setAccessoryType(ui::TableViewCell::Accessory::DisclosureIndicator);
    return cell;
}

void ZQSetingVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    openHidingTabs(std::make_shared<ZQMyLocationVC>());
}
