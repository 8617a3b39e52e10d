/*
 * Shows and pays an insurance order awaiting payment. setData copies the order answer before the
 * view loads, and viewDidLoad builds the premium rows, the gift list and the total from that copy
 * into a table of two or three sections. Tapping a pay row records the chosen method with
 * ZQOrderPayment, and "确认" hands the payment to it. paidOrder and the prepare methods give it the
 * order's pay id, amount and texts for the payment, the bank page and the result page. The price
 * header opens the insurance list.
 */
#include "order/ZQOrderSureVC.h"

#include "mall/ZQWebViewCtrl.h"
#include "order/ZQBaoXianHeaderVC.h"
#include "order/ZQInsuranceListVC.h"
#include "order/ZQOrderDetailCall.h"
#include "order/ZQOrderPayCell.h"
#include "order/ZQOrderRows.h"
#include "order/ZQPayDoneVC.h"
#include "platform/ui/GestureRecognizer.h"
#include "shell/ZQPalette.h"

namespace {

using ZQPalette::kBackground;
using ZQPalette::kOrange;
// The two-label row's own colour of its values.
const ui::Color kValueColor = ui::Color::rgb(103, 103, 103);
// The height of the pay-method rows.
constexpr double kPayRowHeight = ZQOrderPayCell::kHeight;

} // namespace

ZQOrderSureVC::ZQOrderSureVC() : ZQOrderPayment("ZQOrderSureVC")
{
    outlet("tableView", tableView_);
    outlet("priceLabel", priceLabel_);
    outlet("activityImage", activityImage_);
}

void ZQOrderSureVC::viewDidLoad()
{
    ZQOrderPayment::viewDidLoad();
    setTitle("确认订单");
    // No method is ticked when the screen opens, so methodRow draws every pay row unchosen until
    // one is tapped.
    xuanzhoType_ = -1;
    prepareTable();
    // The rows are built once, here, from data_, so setData has to be called before the view loads
    // for them to show its order.
    buildUserRows();
    payButton_ = setRightFlowButton("确认", 40, ui::Color::rgb(51, 51, 51), &ZQOrderSureVC::setRightAction);
}

void ZQOrderSureVC::setData(const std::shared_ptr<ZQOrderShowData>& data)
{
    // A null answer gives a fresh empty one, so data_ is never null and the readers below can
    // dereference it.
    data_ = data ? std::static_pointer_cast<ZQOrderShowData>(data->copy()) : ZQOrderShowData::create();
}

bool ZQOrderSureVC::hasOwnPackage() const { return ZQOrderRows::hasOwnPackage(*data_); }

void ZQOrderSureVC::prepareTable()
{
    auto& table = *tableView();
    table.setDataSource(as<ui::TableViewDataSource>());
    table.setDelegate(as<ui::TableViewDelegate>());
    table.setRowHeight(kRowHeight);
    table.setTableFooterView(std::make_shared<ui::View>());
    table.setBackgroundColor(kBackground);
    // Price rows and gift rows both dequeue the two-label cell registered here.
    table.registerCell(ZQOrderDetailCall::kIdentifier, [] { return std::make_shared<ZQOrderDetailCall>(); });
    table.registerCell(ZQOrderPayCell::kIdentifier, [] { return std::make_shared<ZQOrderPayCell>(); });
}

void ZQOrderSureVC::buildUserRows()
{
    const auto& order = *data_;
    auto rows = ZQOrderRows::premiumRows(order, "投保人");
    userInfoArray_ = std::move(rows.labels);
    userMessageArray_ = std::move(rows.values);
    userGiftArray_.clear();
    // Entries of the gift list that are not GiftsData are skipped.
    if (const auto gifts = order.Gift().list()) {
        for (const auto& item : gifts->items()) {
            if (auto gift = item.as<GiftsData>()) {
                userGiftArray_.push_back(std::move(gift));
            }
        }
    }
    // The total shown is the amount charged.
    priceLabel()->setText(totalText());
    tableView()->reloadData();
}

// The gift section exists only when there are gifts. Its index 2 follows the price and pay
// sections, so the default branches below serve the gift section.
int ZQOrderSureVC::numberOfSectionsInTableView(ui::TableView&) { return userGiftArray_.empty() ? 2 : 3; }

int ZQOrderSureVC::numberOfRowsInSection(ui::TableView&, int section)
{
    switch (section) {
    case kPriceSection: return static_cast<int>(userInfoArray_.size());
    case kPaySection: return ZQOrderPayCell::kMethodCount;
    case kGiftSection: return static_cast<int>(userGiftArray_.size());
    default: return 0;
    }
}

ui::TableViewCellPtr ZQOrderSureVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    switch (path.section) {
    case kPriceSection: return userCell(table, path.row);
    case kPaySection: return ZQOrderPayCell::methodRow(table, path.row, xuanzhoType_);
    default: return giftCell(table, path.row);
    }
}

ui::TableViewCellPtr ZQOrderSureVC::userCell(ui::TableView& table, int row)
{
    auto cell = std::static_pointer_cast<ZQOrderDetailCall>(
        table.dequeueReusableCellWithIdentifier(ZQOrderDetailCall::kIdentifier));
    // at() throws for a row past the arrays; the two arrays stay parallel because premiumRows
    // builds them that way.
    const auto index = static_cast<std::size_t>(row);
    cell->textLB()->setText(userInfoArray_.at(index));
    cell->detailLB()->setText(userMessageArray_.at(index));
    // With the own package, rows 0 and 1 are the insurer's and the package's prices and show
    // orange. Without it, row 0 is the car plate, shown in grey.
    cell->detailLB()->setTextColor(hasOwnPackage() && row < 2 ? kOrange : kValueColor);
    return cell;
}

ui::TableViewCellPtr ZQOrderSureVC::giftCell(ui::TableView& table, int row)
{
    auto cell = std::static_pointer_cast<ZQOrderDetailCall>(
        table.dequeueReusableCellWithIdentifier(ZQOrderDetailCall::kIdentifier));
    const auto& gift = *userGiftArray_.at(static_cast<std::size_t>(row));
    cell->textLB()->setText(textOf(gift.GiftName()));
    // For example, a gift priced "99" reads "¥99/年".
    cell->detailLB()->setText("¥" + textOf(gift.Price()) + "/年");
    cell->detailLB()->setTextColor(kValueColor);
    return cell;
}

std::optional<double> ZQOrderSureVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath path)
{
    return path.section == kPriceSection ? kRowHeight : kPayRowHeight;
}

std::optional<double> ZQOrderSureVC::heightForHeaderInSection(ui::TableView&, int) { return kHeaderHeight; }

ui::ViewPtr ZQOrderSureVC::viewForHeaderInSection(ui::TableView&, int section)
{
    switch (section) {
    case kPriceSection: return priceHeader();
    case kPaySection: return ZQBaoXianHeaderVC::titled("请选择支付方式");
    default: return ZQBaoXianHeaderVC::titled("途沃车险礼包");
    }
}

ui::ViewPtr ZQOrderSureVC::priceHeader()
{
    auto header = std::make_shared<ZQBaoXianHeaderVC>();
    const auto& order = *data_;
    // With the own package the header shows the order's full price as "合计"; otherwise it shows the
    // insurer and its price alone.
    if (hasOwnPackage()) {
        header->nameLB()->setText("合计");
        header->grayLB()->setText("¥" + textOf(order.Price()));
    } else {
        header->nameLB()->setText(textOf(order.InsuranceCompany()));
        header->grayLB()->setText("¥" + textOf(order.InsurancePrice()));
    }
    header->nameLB()->setTextColor(kOrange);
    header->grayLB()->setTextColor(kOrange);
    header->showUnfolded(false);
    header->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [open = whileAlive(&ZQOrderSureVC::tapAction)](ui::GestureRecognizer&) { open(); }));
    return header;
}

void ZQOrderSureVC::tapAction()
{
    // A tap while another screen is in front opens nothing.
    if (!isInFront()) {
        return;
    }
    auto list = std::make_shared<ZQInsuranceListVC>();
    list->setSafeOrderID(safeOrderID_);
    pushNewViewController(list);
}

void ZQOrderSureVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    // The selection highlight is cleared at once, and only pay rows react to a tap.
    table.deselectRowAtIndexPath(path, true);
    if (path.section == kPaySection) {
        choosePayMethod(table, path.row);
    }
}

void ZQOrderSureVC::choosePayMethod(ui::TableView& table, int row)
{
    // A tap on the chosen row keeps it chosen: the tick always shows the
    // method that "确认" pays with.
    xuanzhoType_ = row;
    // ZQOrderPayment pays with this type, and the reload redraws the tick on the new row.
    setPayType(ZQOrderPayCell::payTypeOf(row));
    table.reloadData();
}

ZQOrderPayment::PaidOrder ZQOrderSureVC::paidOrder() const
{
    const std::string payID = textOf(data_->UnitePayID());
    // The unite pay id serves as both the pay id and the trade number. The insured's name and the
    // insurer become the subject and the body.
    return {.payID = payID,
            .tradeNO = payID,
            .amount = amountLessCut(data_->Price()),
            .subject = textOf(data_->InsurancerName()),
            .body = textOf(data_->InsuranceCompany()),
            .orderID = safeOrderID_};
}

void ZQOrderSureVC::prepareBankPage(ZQWebViewCtrl& page) const
{
    // The bank page takes the id from the answer, while the result page takes the id the screen
    // was given.
    page.setOrderID(textOf(data_->SafeOrderID()));
    page.setIsOrderPay(true);
    page.setUnitePayID(textOf(data_->UnitePayID()));
}

void ZQOrderSureVC::prepareResultPage(ZQPayDoneVC& page) const
{
    page.orderID = safeOrderID_;
    page.isOrderPay = true;
    page.UnitePayID = textOf(data_->UnitePayID());
}
