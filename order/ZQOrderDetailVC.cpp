/*
 * Drives the order-detail screen. viewDidLoad sets up the table, shows a first state from the
 * opener's type_ and requests the order; orderAnswered then takes the service's answer and refills
 * the rows, the cut-money badge, the join offer and the state. The table has an address section,
 * the order rows built by ZQOrderRows under an insurer header that opens the insurance list, and a
 * gift section whenever hasGifts holds. Every display step reads type_. The pay bar zifuView is
 * shown only by showState, for an order in the awaiting-payment state.
 */
#include "order/ZQOrderDetailVC.h"

#include "account/ZQMyLocationCell.h"
#include "api/ZQUserInfoAD.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "order/ZQBaoXianHeaderVC.h"
#include "order/ZQInsuranceListVC.h"
#include "order/ZQOrderDetailCall.h"
#include "order/ZQOrderRows.h"
#include "order/ZQOrderStatus.h"
#include "order/ZQOrderSureVC.h"
#include "order/ZQPayActivityVC.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

namespace {

using ZQPalette::kBackground;
using ZQPalette::kOrange;
// Height of the state strip above the table, and also the height of the join offer button.
constexpr double kStateStripHeight = 50;
// Header height of every section except the order section.
constexpr double kGapHeaderHeight = 5;

} // namespace

ZQOrderDetailVC::ZQOrderDetailVC() : ZQOrderLookupVC("ZQOrderDetailVC")
{
    outlet("tableView", tableView_);
    outlet("zifuView", zifuView_);
    outlet("orderMoneyLB", orderMoneyLB_);
    outlet("confirmBtn", confirmBtn_);
    outlet("statusLB", statusLB_);
    outlet("lijianImage", lijianImage_);
    action("setQueDinBtn", [this](ui::Control&) { setQueDinBtn(); });
    followPayments();
}

ZQOrderDetailVC::~ZQOrderDetailVC()
{
    // The table is held only weakly, so it can outlive this screen; its delegate and data source
    // are cleared before this object goes away.
    if (auto table = tableView_.lock()) {
        table->setDelegate({});
        table->setDataSource({});
    }
}

void ZQOrderDetailVC::viewDidLoad()
{
    ZQOrderLookupVC::viewDidLoad();
    setTitle("订单详情");
    lijianImage()->setHidden(true);
    view()->setBackgroundColor(kBackground);
    setUpTable();
    // The pay bar waits for the order: an order the service did not answer
    // has no amount to pay, and may be paid already whatever the opener
    // took it for.
    zifuView()->setHidden(true);
    // For an order awaiting payment the status text stays blank until an answer confirms it. Any
    // other state is shown at once, with the table laid out without the pay bar.
    if (ZQOrderStatus::fromValue(core::Value(type_)) == ZQOrderStatus::AwaitingPayment) {
        statusLB()->setText({});
    } else {
        showStateWithoutPayBar();
    }
    requestOrder();
    setUpNavigationButtons();
}

// Hides only the pay bar; showState brings it back after a later answer if the order still awaits
// payment.
void ZQOrderDetailVC::orderMayHaveChanged()
{
    // The order may be paid now: nothing is paid from here until it is known.
    zifuView()->setHidden(true);
}

void ZQOrderDetailVC::setUpTable()
{
    auto& table = *tableView();
    table.setBackgroundColor(kBackground);
    table.setDataSource(as<ui::TableViewDataSource>());
    table.setDelegate(as<ui::TableViewDelegate>());
    table.setTableFooterView(std::make_shared<ui::View>());
    table.registerCell(ZQMyLocationCell::kIdentifier,
                       [] { return std::make_shared<ZQMyLocationCell>(ZQMyLocationCell::kIdentifier); });
    table.registerCell(ZQOrderDetailCall::kIdentifier, [] { return std::make_shared<ZQOrderDetailCall>(); });
    // giftCell casts what this identifier dequeues to ZQOrderDetailCall, so this factory must keep
    // making that type.
    table.registerCell(ZQOrderRows::kGiftCell, ZQOrderRows::makeGiftCell);
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTranslucent(false);
    }
    auto& button = confirmBtn()->layer();
    button.setCornerRadius(4);
    button.setBorderWidth(1);
    button.setBorderColor(kOrange);
}

void ZQOrderDetailVC::showStateWithoutPayBar()
{
    zifuView()->setHidden(true);
    // Under the state strip down to the bottom of the view, which it follows:
    // its last rows stay within reach whatever bars the screen shows.
    auto& table = *tableView();
    const ui::Rect bounds = view()->bounds();
    table.setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    // For example, in a 375 by 667 view the table sits at y 50 with a height of 617, and the
    // flexible mask keeps it following the view's size.
    table.setFrame(ui::Rect(0, kStateStripHeight, bounds.width(), bounds.height() - kStateStripHeight));
    // A state with no detail look leaves the label's text and color as they were.
    if (const auto look = ZQOrderStatus::detailLook(core::Value(type_))) {
        statusLB()->setText(look->text);
        statusLB()->setTextColor(look->color);
    }
}

void ZQOrderDetailVC::showState()
{
    // Only the awaiting-payment state shows the pay bar, with the status in orange; every other
    // state goes through showStateWithoutPayBar.
    if (ZQOrderStatus::fromValue(core::Value(type_)) == ZQOrderStatus::AwaitingPayment) {
        statusLB()->setText(ZQOrderStatus::text(ZQOrderStatus::AwaitingPayment));
        statusLB()->setTextColor(kOrange);
        zifuView()->setHidden(false);
        return;
    }
    showStateWithoutPayBar();
}

void ZQOrderDetailVC::orderAnswered(const ZQOrderShowData& answer)
{
    // The service's state holds over the opener's, which may be stale.
    if (ZQOrderStatus::fromValue(answer.Status())) {
        type_ = answer.Status().stringValue();
    }
    fillRows(answer);
    tableView()->reloadData();
    // The cut-money badge shows for any nonzero CutMoney.
    lijianImage()->setHidden(answer.CutMoney().intValue() == 0);
    // The join offer is built once: after the first answer adds it, joinBtn() is set and later
    // answers add no second button.
    if (answer.JoinStatus().intValue() == 1 && !joinBtn()) {
        showJoinOffer();
    }
    // Runs last, after type_ may have changed, so the pay bar and status follow this answer.
    showState();
}

bool ZQOrderDetailVC::hasOwnPackage() const { return ZQOrderRows::hasOwnPackage(order()); }

void ZQOrderDetailVC::fillRows(const ZQOrderShowData& answer)
{
    // Clearing the gifts first means an answer without gifts leaves the gift section with no rows.
    userGiftArray_.clear();
    auto rows = ZQOrderRows::premiumRows(answer, "被保人");
    userInfoArray_ = std::move(rows.labels);
    userMessageArray_ = std::move(rows.values);
    // With an own package the total is the order's price; otherwise it is the insurance price
    // alone.
    orderMoneyLB()->setText(yuan(hasOwnPackage() ? answer.Price() : answer.InsurancePrice()));
    const auto gifts = answer.Gift().list();
    if (!gifts || gifts->empty()) {
        return;
    }
    // Row 0 of the gift section is the pack title, so gift i sits at row i + 1; giftCell and
    // didSelectRowAtIndexPath undo this offset.
    userGiftArray_.push_back(kGiftPackTitle);
    for (const auto& item : gifts->items()) {
        const auto gift = item.as<GiftsData>();
        // An item that is not GiftsData still takes a row, with an empty name, so rows stay
        // aligned with the gift list.
        userGiftArray_.push_back(gift ? gift->GiftName().text() : std::string());
    }
}

void ZQOrderDetailVC::showJoinOffer()
{
    // Full screen width and the state strip's height, placed at the top of zifuView.
    auto offer = std::make_shared<ui::Button>(ui::Button::Type::Custom,
                                              ui::Rect(0, 0, ZQUtils::GetScreeWidth(), kStateStripHeight));
    offer->setBackgroundColor(kOrange);
    offer->setTitle("加入佩柯洛会员,免费获得车险", ui::ControlState::Normal);
    offer->setTitleColor(ui::Color::white(), ui::ControlState::Normal);
    addAction(*offer, &ZQOrderDetailVC::joinAction);
    // Added to zifuView, so it is placed inside the pay bar rather than the table.
    zifuView()->addSubview(offer);
    joinBtn_ = offer;
}

void ZQOrderDetailVC::setQueDinBtn()
{
    if (!isInFront()) {
        return;
    }
    auto sure = std::make_shared<ZQOrderSureVC>();
    sure->setData(orderShowHttp()->resultModel());
    sure->setSafeOrderID(safeOrderID());
    pushNewViewController(sure);
}

void ZQOrderDetailVC::joinAction()
{
    if (!isInFront()) {
        return;
    }
    auto join = std::make_shared<ZQPayActivityVC>();
    join->setSafeOrderID(safeOrderID());
    join->setData(orderShowHttp()->resultModel());
    pushNewViewController(join);
}

void ZQOrderDetailVC::tapAction()
{
    if (!isInFront()) {
        return;
    }
    auto list = std::make_shared<ZQInsuranceListVC>();
    list->setSafeOrderID(safeOrderID());
    pushNewViewController(list);
}

void ZQOrderDetailVC::openGift(std::size_t index)
{
    const auto gifts = order().Gift().list();
    // An index past the gift list, or a screen not in front, opens nothing.
    if (!gifts || index >= gifts->size() || !isInFront()) {
        return;
    }
    const auto gift = gifts->items()[index].as<GiftsData>();
    // An item that is not GiftsData opens the product built from an empty gift.
    pushNewViewController(ZQOrderRows::giftProduct(gift ? *gift : *GiftsData::create()));
}

// Whether the gift section exists is decided by hasGifts, while its row count comes from
// userGiftArray_, title row included.
int ZQOrderDetailVC::numberOfSectionsInTableView(ui::TableView&) { return hasGifts() ? 3 : 2; }

int ZQOrderDetailVC::numberOfRowsInSection(ui::TableView&, int section)
{
    switch (section) {
    case AddressSection: return 1;
    // Labels and values come in pairs from premiumRows; cellForRowAtIndexPath reads both with at()
    // at the same row, so the two arrays must stay the same length.
    case OrderSection: return static_cast<int>(userInfoArray_.size());
    case GiftSection: return static_cast<int>(userGiftArray_.size());
    default: return 0;
    }
}

ui::TableViewCellPtr ZQOrderDetailVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    if (path.section == AddressSection) {
        return addressCell(table);
    }
    if (path.section == GiftSection) {
        return giftCell(table, path.row);
    }
    auto cell = std::static_pointer_cast<ZQOrderDetailCall>(
        table.dequeueReusableCellWithIdentifier(ZQOrderDetailCall::kIdentifier));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    const auto row = static_cast<std::size_t>(path.row);
    cell->textLB()->setText(userInfoArray_.at(row));
    cell->detailLB()->setText(userMessageArray_.at(row));
    // With an own package, rows 0 and 1 show their value in orange; every other value is gray
    // (103, 103, 103).
    const bool packageRow = hasOwnPackage() && path.row < 2;
    cell->detailLB()->setTextColor(packageRow ? kOrange : ui::Color::rgb(103, 103, 103));
    return cell;
}

ui::TableViewCellPtr ZQOrderDetailVC::addressCell(ui::TableView& table)
{
    auto cell = std::static_pointer_cast<ZQMyLocationCell>(
        table.dequeueReusableCellWithIdentifier(ZQMyLocationCell::kIdentifier));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    const auto address = order().Address();
    // Without an address, the labels keep what the reused cell held.
    if (address) {
        cell->locationLabel()->setText(address->Area().text() + address->Addr().text());
        cell->nameLabel()->setText(address->Receiver().text());
        cell->phoneLabel()->setText(address->Mobile().text());
    }
    cell->jiantouImage()->setHidden(true);
    cell->defaultLB()->setHidden(true);
    cell->morenLB()->setHidden(true);
    return cell;
}

ui::TableViewCellPtr ZQOrderDetailVC::giftCell(ui::TableView& table, int row)
{
    auto cell =
        std::static_pointer_cast<ZQOrderDetailCall>(table.dequeueReusableCellWithIdentifier(ZQOrderRows::kGiftCell));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    // Row 0 is the title with a fixed line; any later row r shows gift r - 1, so row 2 shows the
    // second gift.
    if (row == 0) {
        cell->textLB()->setText(kGiftPackTitle);
        cell->detailLB()->setText("买车险立即送");
        return cell;
    }
    const auto gifts = order().Gift().list();
    const auto index = static_cast<std::size_t>(row - 1);
    // An index past the list, or an item that is not GiftsData, leaves both labels empty.
    const auto gift = gifts && index < gifts->size() ? gifts->items()[index].as<GiftsData>() : nullptr;
    cell->textLB()->setText(gift ? gift->GiftName().text() : std::string());
    cell->detailLB()->setText(gift ? "¥" + gift->Price().text() + "/年" : std::string());
    return cell;
}

std::optional<double> ZQOrderDetailVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath path)
{
    return path.section == AddressSection ? kAddressRowHeight : kRowHeight;
}

std::optional<double> ZQOrderDetailVC::heightForHeaderInSection(ui::TableView&, int section)
{
    // The order section gets a row-high header for the insurer view; every other section gets a
    // 5-point gap.
    return section == OrderSection ? kRowHeight : kGapHeaderHeight;
}

ui::ViewPtr ZQOrderDetailVC::viewForHeaderInSection(ui::TableView&, int section)
{
    // Only the order section has a header view; the others return none and keep just their gap
    // height.
    if (section != OrderSection) {
        return nullptr;
    }
    auto header = std::make_shared<ZQBaoXianHeaderVC>();
    const auto& answer = order();
    // With an own package the header reads 合计 with the order price; otherwise it shows the
    // insurer's name with the insurance price, matching the total that fillRows writes.
    if (hasOwnPackage()) {
        header->nameLB()->setText("合计");
        header->grayLB()->setText(yuan(answer.Price()));
    } else {
        header->nameLB()->setText(answer.InsuranceCompany().text());
        header->grayLB()->setText(yuan(answer.InsurancePrice()));
    }
    header->showUnfolded(false);
    header->nameLB()->setTextColor(kOrange);
    header->grayLB()->setTextColor(kOrange);
    // Tapping the header runs tapAction, which opens the insurance list for this order.
    header->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [open = whileAlive(&ZQOrderDetailVC::tapAction)](ui::GestureRecognizer&) { open(); }));
    return header;
}

void ZQOrderDetailVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    // Row 0 is the gift title, so only rows from 1 open a gift, at index row - 1.
    if (path.section == GiftSection && path.row >= 1) {
        openGift(static_cast<std::size_t>(path.row - 1));
    }
}
