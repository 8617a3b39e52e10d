/*
 * Runs the order list with three `ZQPaging` tabs, one per "OrderStatus". `current_` selects the
 * tab that `paging()`, `statusType()` and the data source use. Each request carries the current
 * tab's page, and a tab switch keeps the rows of every tab. Rows come doubled, the order's card at
 * even rows and a spacer at odd rows, so `row / 2` gives the order. A delete removes the row only
 * from the tab that was swiped, and only once the service answers.
 */
#include "order/ZQOrderListVC.h"

#include "api/endpoints/ZQOrderDelHttp.h"
#include "mall/ZQOrdershangchengCell.h"
#include "order/ZQOrderListCell.h"
#include "order/ZQOrderListHuodonCell.h"
#include "order/ZQOrderRouting.h"
#include "order/ZQOrderType.h"
#include "shell/ZQPalette.h"

namespace {

using ZQPalette::kBackground;
using ZQPalette::kOrange;
// The "OrderStatus" each tab asks for, in the order of the tabs.
constexpr std::array<const char*, 3> kOrderStatus = {"-1", "0", "1"};

} // namespace

ZQOrderListVC::ZQOrderListVC() : ZQBaseTableViewController("ZQOrderListVC")
{
    outlet("totalBtn", totalBtn_);
    outlet("completedBtn", completedBtn_);
    outlet("obligationBtn", obligationBtn_);
    outlet("upView", upView_);
    outlet("myTableView", myTableView_);
    // The three tab buttons fire this action, and `btnClicked` tells them apart by their tags, 101
    // to 103.
    action("btnClicked", [this](ui::Control& sender) { btnClicked(sender); });
}

void ZQOrderListVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    setTitle("我的订单");
    view()->setBackgroundColor(kBackground);
    edgesForExtendedLayout = ui::EdgeNone;
    auto table = myTableView_.lock();
    setTableView(table);
    table->setBackgroundColor(kBackground);
    table->setTableFooterView(std::make_shared<ui::View>());
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table->registerCell(ZQOrderListCell::kIdentifier, [] { return std::make_shared<ZQOrderListCell>(); });
    table->registerCell(ZQOrderListHuodonCell::kIdentifier, [] { return std::make_shared<ZQOrderListHuodonCell>(); });
    table->registerCell(ZQOrdershangchengCell::kIdentifier, [] { return std::make_shared<ZQOrdershangchengCell>(); });
    // Odd rows dequeue this spacer, drawn in the background colour.
    registerSpacerCell(*table, kSpacerCell, kBackground);
    setFooter(std::make_shared<ui::LoadMoreFooter>());
    setHeader(std::make_shared<ui::RefreshHeader>());
    totalBtn()->setSelected(true);
    auto& completed = completedBtn()->layer();
    completed.setBorderWidth(1);
    completed.setBorderColor(kOrange);
    // Only tab 0 asks at load; each of the other tabs asks when it is first chosen.
    loadPage(paging().firstPage());
    // `askAgainAfterPayment` runs whenever the watch reports that a payment has ended.
    paymentResults_.follow(shared_from_this(), [this] { askAgainAfterPayment(); });
}

void ZQOrderListVC::viewWillAppear(bool animated)
{
    ZQBaseTableViewController::viewWillAppear(animated);
    // Lets the watch act on a payment that ended while this screen was away.
    paymentResults_.screenAppears();
}

void ZQOrderListVC::askAgainAfterPayment()
{
    // A payment may have moved an order to another state, so to other tabs.
    for (std::size_t index = 0; index < tabs_.size(); ++index) {
        if (static_cast<int>(index) != current_) {
            // Only the rows are cleared, so `selectTab` later finds the tab empty and asks again
            // when it is chosen.
            tabs_[index].rows()->clear();
        }
    }
    loadPage(paging().firstPage());
}

// `current_` stays within 0 to 2, because `selectTab` is only reached with a checked index.
ZQPaging& ZQOrderListVC::paging() { return tabs_[static_cast<std::size_t>(current_)]; }

const std::string& ZQOrderListVC::statusType() const
{
    // Built once so that a reference can be returned; tab 1, for example, gives "0".
    static const std::array<std::string, 3> types = {kOrderStatus[0], kOrderStatus[1], kOrderStatus[2]};
    return types[static_cast<std::size_t>(current_)];
}

void ZQOrderListVC::loadPage(int page)
{
    auto http = ZQOrderListHttp::create();
    auto& sent = *http->parameter();
    // The page goes out as text, so page 2 is sent as "2".
    sent.setPage(core::Value(std::to_string(page)));
    sent.setOrderStatus(core::Value(statusType()));
    sent.setToken(token());
    requestPage(http, page);
}

void ZQOrderListVC::showRows()
{
    ZQBaseTableViewController::showRows();
    // An empty tab hides the table entirely.
    myTableView()->setHidden(dataSource()->empty());
}

void ZQOrderListVC::btnClicked(ui::Control& sender)
{
    // Tag 101 gives tab 0, 102 gives tab 1 and 103 gives tab 2; any other tag, or the tab already
    // shown, does nothing.
    const int index = sender.tag() - kTotalTag;
    if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == current_) {
        return;
    }
    selectTab(index);
}

void ZQOrderListVC::selectTab(int index)
{
    const std::array<ui::Button*, 3> buttons = {totalBtn(), completedBtn(), obligationBtn()};
    for (std::size_t at = 0; at < buttons.size(); ++at) {
        buttons[at]->setSelected(static_cast<int>(at) == index);
    }
    // Only the middle button changes its background, orange while selected and white otherwise.
    completedBtn()->setBackgroundColor(completedBtn()->isSelected() ? kOrange : ui::Color::white());
    current_ = index;
    // A tab without rows asks the service again; one with rows shows them.
    if (dataSource()->empty() && !paging().awaitedPage()) {
        loadPage(paging().firstPage());
        return;
    }
    showRows();
}

// Row 4 and the spacer at row 5 both give order 2, always in section 0.
std::shared_ptr<OrderListData> ZQOrderListVC::orderAt(int row) { return rowAt<OrderListData>({0, row / 2}); }

ZQOrderListVC::Card ZQOrderListVC::cardOf(const OrderListData& order)
{
    if (ZQOrderType::isMall(order.Type())) {
        return Card::Mall;
    }
    // A mall type wins over the activity flag; otherwise an `IsActivity` value of exactly 1 picks
    // the activity card.
    return order.IsActivity().intValue() == 1 ? Card::Activity : Card::Insurance;
}

// Three orders, for example, give six rows.
int ZQOrderListVC::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(dataSource()->size() * 2); }

ui::TableViewCellPtr ZQOrderListVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    if (path.row % 2 == 1) {
        return table.dequeueReusableCellWithIdentifier(kSpacerCell);
    }
    const auto order = orderAt(path.row);
    switch (cardOf(*order)) {
    case Card::Mall: {
        auto cell = std::static_pointer_cast<ZQOrdershangchengCell>(
            table.dequeueReusableCellWithIdentifier(ZQOrdershangchengCell::kIdentifier));
        cell->showOrder(*order);
        return cell;
    }
    case Card::Activity:
    case Card::Insurance: {
        // Both cards share the `ZQOrderListCell` base, so the identifier decides which subclass's
        // `showOrder` runs.
        const char* identifier =
            cardOf(*order) == Card::Activity ? ZQOrderListHuodonCell::kIdentifier : ZQOrderListCell::kIdentifier;
        auto cell = std::static_pointer_cast<ZQOrderListCell>(table.dequeueReusableCellWithIdentifier(identifier));
        cell->showOrder(*order);
        return cell;
    }
    }
    // Reached only for a `Card` value outside the three cases.
    return nullptr;
}

std::optional<double> ZQOrderListVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath path)
{
    if (path.row % 2 == 1) {
        return kSpacerHeight;
    }
    // Uses the same card choice as `cellForRowAtIndexPath`, so each row's height matches the cell
    // it gets.
    switch (cardOf(*orderAt(path.row))) {
    case Card::Mall: return ZQOrdershangchengCell::kHeight;
    case Card::Activity: return ZQOrderListHuodonCell::kHeight;
    case Card::Insurance: return ZQOrderListCell::kHeight;
    }
    return ZQOrderListCell::kHeight;
}

void ZQOrderListVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    // A tap made while another screen is in front opens nothing.
    if (!isInFront()) {
        return;
    }
    const auto order = orderAt(path.row);
    const auto route = ZQOrderRouting::route(*order);
    // When `makeScreen` gives no screen for the route, nothing is pushed.
    if (auto screen = ZQOrderRouting::makeScreen(route, order->SafeOrderID().text(), false)) {
        pushNewViewController(std::move(screen));
    }
}

// Spacer rows can be edited too, so a swipe on a spacer deletes the order above it.
bool ZQOrderListVC::canEditRowAtIndexPath(ui::TableView&, ui::IndexPath) { return true; }

std::optional<std::string> ZQOrderListVC::titleForDeleteConfirmationButton(ui::TableView&, ui::IndexPath)
{
    return "删除";
}

void ZQOrderListVC::commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style, ui::IndexPath path)
{
    table.hideDeleteConfirmation();
    // Row 5, for example, gives index 2.
    const auto index = static_cast<std::size_t>(path.row / 2);
    // Styles other than Delete, and rows beyond the data, are ignored.
    if (style != ui::TableViewCell::EditingStyle::Delete || path.row < 0 || index >= dataSource()->size()) {
        return;
    }
    // The row goes only once the service accepts; the tab and the order are
    // the ones swiped, whatever the member does meanwhile.
    ZQPaging* swiped = &paging();
    // The order object is kept rather than its index, because the rows may shift before the answer
    // comes back.
    const core::ObjectPtr order = dataSource()->items()[index].object();
    auto http = ZQOrderDelHttp::create();
    http->parameter()->setToken(token());
    http->parameter()->setSafeOrderID(core::Value(orderAt(path.row)->SafeOrderID().text()));
    // `swiped` points into the fixed array `tabs_`, so it names the same tab whatever `current_`
    // becomes before the answer.
    send(http,
         {.spinner = "加载中...", .valid = [this, swiped, order](ZQOrderDelHttp&) { orderDeleted(*swiped, order); }});
}

void ZQOrderListVC::orderDeleted(ZQPaging& tab, const core::ObjectPtr& order)
{
    auto& rows = *tab.rows();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // The match is by object identity, so an order already gone, for example from a tab
        // cleared after a payment, removes nothing.
        if (order && rows.items()[index].object() == order) {
            rows.removeAt(index);
            break;
        }
    }
    // A tab not on show keeps its changed rows for when it is chosen; only the tab on show
    // redraws.
    if (&tab != &paging()) {
        return;
    }
    // The tab's total stays as the service gave it.
    myTableView()->setHidden(rows.empty());
    myTableView()->reloadData();
}
