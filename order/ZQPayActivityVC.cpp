/*
 * Shows the membership offer for an insurance order and pays the order through the inherited
 * ZQOrderPayment flow. viewDidLoad sets up a two-section table and starts requestOffer.
 * offerAnswered fills the labels and reloads the table, and the request's ended callback records
 * whether a request is in flight and whether the answer was valid. The pay button either pays at
 * once or sets payWhenOffered_, so that a valid answer pays for it and a failed one drops the
 * wait. paidOrder and the two prepare hooks give the base class the amount, the ids and the texts
 * it pays with.
 */
#include "order/ZQPayActivityVC.h"

#include "api/ZQUserInfoAD.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/ZQBaoXianHeaderVC.h"
#include "order/ZQOrderPayCell.h"
#include "order/ZQPayActivityCell.h"
#include "order/ZQPayDoneVC.h"
#include "shell/ZQPalette.h"

namespace {

using ZQPalette::kOrange;

} // namespace

// Binds the outlets and the pay button's action by their names in the layout.
ZQPayActivityVC::ZQPayActivityVC() : ZQOrderPayment("ZQPayActivityVC")
{
    outlet("huodonTableView", huodonTableView_);
    outlet("titleLB", titleLB_);
    outlet("priceLB", priceLB_);
    outlet("totalPriceLB", totalPriceLB_);
    outlet("huodonImage", huodonImage_);
    outlet("payBtn", payBtn_);
    action("gopayAction", [this](ui::Control&) { gopayAction(); });
}

void ZQPayActivityVC::setData(const std::shared_ptr<ZQOrderShowData>& data)
{
    // A null answer becomes an empty one, so data_ is never null and the later textOf(data_->...)
    // reads always have an object.
    data_ = data ? std::static_pointer_cast<ZQOrderShowData>(data->copy()) : ZQOrderShowData::create();
}

void ZQPayActivityVC::viewDidLoad()
{
    ZQOrderPayment::viewDidLoad();
    // No pay method row shows as chosen until the member taps one.
    xuanzhoType_ = -1;
    setTitle("确认订单");
    // The cut badge stays hidden until an answered offer cuts the price.
    huodonImage()->setHidden(true);
    orderOakShowHttp_ = ZQOrderOakShowHttp::create();
    auto& table = *huodonTableView();
    table.setDataSource(as<ui::TableViewDataSource>());
    table.setDelegate(as<ui::TableViewDelegate>());
    table.setRowHeight(kRowHeight);
    table.setTableFooterView(std::make_shared<ui::View>());
    table.setBackgroundColor(ui::Color::rgb(240, 241, 241));
    table.registerCell(ZQPayActivityCell::kIdentifier, [] { return std::make_shared<ZQPayActivityCell>(); });
    table.registerCell(ZQOrderPayCell::kIdentifier, [] { return std::make_shared<ZQOrderPayCell>(); });
    // Before the offer answers, the service section has no rows, because serviceCount is 0 until
    // the answer is valid; only the pay method rows show.
    table.reloadData();
    // The request goes out after the table is set up, since offerAnswered reloads it.
    requestOffer();
}

void ZQPayActivityVC::requestOffer()
{
    auto& parameter = *orderOakShowHttp_->parameter();
    // safeOrderID_ must be set before the view loads, because it is read here.
    parameter.setSafeOrderID(core::Value(safeOrderID_));
    parameter.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    // gopayAction checks this flag so that it does not send a second request while one is out.
    offerInFlight_ = true;
    send(orderOakShowHttp_, {.spinner = "加载中...",
                             .valid = [this](ZQOrderOakShowHttp&) { offerAnswered(); },
                             .ended =
                                 [this] {
                                     // offerValid_ feeds both cutsPrice and gopayAction's choice
                                     // to pay at once.
                                     offerInFlight_ = false;
                                     offerValid_ = orderOakShowHttp_->isValid();
                                     // A tap that waited for an offer that did not come pays nothing.
                                     payWhenOffered_ = payWhenOffered_ && offerValid_;
                                 }});
}

void ZQPayActivityVC::offerAnswered()
{
    const auto& offer = *orderOakShowHttp_->resultModel();
    titleLB()->setText(textOf(offer.Title()));
    priceLB()->setText("¥" + textOf(offer.Price()));
    // The total is what the pay button pays, to the cent.
    totalPriceLB()->setText(totalText());
    huodonImage()->setHidden(!cutsPrice());
    huodonTableView()->reloadData();
    // The flag is cleared before paying, so one waiting tap pays only once even if another answer
    // arrives later.
    if (std::exchange(payWhenOffered_, false)) {
        payAction();
    }
}

bool ZQPayActivityVC::cutsPrice() const
{
    // Only a CutMoney of exactly 1 in a valid offer cuts the price; any other value, or no valid
    // offer, pays the whole amount.
    return offerValid_ && orderOakShowHttp_->resultModel()->CutMoney().intValue() == 1;
}

void ZQPayActivityVC::gopayAction()
{
    // The amount paid depends on the offer: pay once it has answered. While
    // a payment is under way the button fetches nothing and says so.
    if (offerValid_ || payMethod() == 0 || aClientWaits()) {
        // In these three cases payAction runs at once and the base class takes it from there; in
        // every other case the tap waits for the offer.
        payAction();
        return;
    }
    payWhenOffered_ = true;
    // An offer already in flight is awaited rather than sent again; its valid callback pays.
    if (!offerInFlight_) {
        requestOffer();
    }
}

int ZQPayActivityVC::serviceCount() const
{
    const auto services = orderOakShowHttp_->resultModel()->OakGroup().list();
    // Zero rows unless the answer is valid and carries a service list.
    return orderOakShowHttp_->isValid() && services ? static_cast<int>(services->size()) : 0;
}

std::shared_ptr<OakGroupData> ZQPayActivityVC::serviceAt(int row) const
{
    const auto services = orderOakShowHttp_->resultModel()->OakGroup().list();
    // An entry that is missing or not an OakGroupData gives an empty OakGroupData, so callers
    // always get an object to read.
    auto service = services ? services->at(static_cast<std::size_t>(row)).as<OakGroupData>() : nullptr;
    return service ? service : OakGroupData::create();
}

int ZQPayActivityVC::numberOfSectionsInTableView(ui::TableView&) { return 2; }

int ZQPayActivityVC::numberOfRowsInSection(ui::TableView&, int section)
{
    // The pay section always has ZQOrderPayCell::kMethodCount rows.
    return section == kServiceSection ? serviceCount() : ZQOrderPayCell::kMethodCount;
}

ui::TableViewCellPtr ZQPayActivityVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    if (path.section == kPaySection) {
        // The pay rows come from ZQOrderPayCell, which marks the row equal to xuanzhoType_ as
        // chosen.
        return ZQOrderPayCell::methodRow(table, path.row, xuanzhoType_);
    }
    auto cell = std::static_pointer_cast<ZQPayActivityCell>(
        table.dequeueReusableCellWithIdentifier(ZQPayActivityCell::kIdentifier));
    const auto service = serviceAt(path.row);
    // An IsFree value of 1 flags the service as free.
    cell->showService(textOf(service->Title()), textOf(service->Description()), service->IsFree().intValue() == 1);
    return cell;
}

std::optional<double> ZQPayActivityVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath path)
{
    if (path.section == kPaySection) {
        return ZQOrderPayCell::kHeight;
    }
    // A service row's height follows the length of its description text.
    return ZQPayActivityCell::heightFor(textOf(serviceAt(path.row)->Description()));
}

std::optional<double> ZQPayActivityVC::heightForHeaderInSection(ui::TableView&, int) { return kHeaderHeight; }

ui::ViewPtr ZQPayActivityVC::viewForHeaderInSection(ui::TableView&, int section)
{
    if (section == kServiceSection) {
        // The membership header is orange; the pay method header below is dark grey.
        auto header = ZQBaoXianHeaderVC::titled("会员服务");
        header->nameLB()->setTextColor(kOrange);
        return header;
    }
    auto header = ZQBaoXianHeaderVC::titled("请选择支付方式");
    header->nameLB()->setTextColor(ui::Color::rgb(51, 51, 51));
    return header;
}

void ZQPayActivityVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    // Only rows in the pay section choose anything; service rows just deselect.
    if (path.section != kPaySection) {
        return;
    }
    // A tap on the chosen row keeps it chosen, as on the insurance payment.
    xuanzhoType_ = path.row;
    // The row maps to the base class's pay type, and the reload redraws the mark on the chosen
    // row.
    setPayType(ZQOrderPayCell::payTypeOf(path.row));
    table.reloadData();
}

ZQOrderPayment::PaidOrder ZQPayActivityVC::paidOrder() const
{
    const std::string payID = textOf(data_->UnitePayID());
    // The unified pay id serves as both the pay id and the trade number.
    return {.payID = payID,
            .tradeNO = payID,
            .amount = cutsPrice() ? amountLessCut(data_->Price()) : wholeAmount(data_->Price()),
            .subject = textOf(data_->InsurancerName()),
            .body = textOf(data_->InsuranceCompany()),
            .orderID = safeOrderID_};
}

void ZQPayActivityVC::prepareBankPage(ZQWebViewCtrl& page) const
{
    // The bank page and the result page get the same order id, order-pay flag and unified pay id.
    page.setOrderID(safeOrderID_);
    page.setIsOrderPay(true);
    page.setUnitePayID(textOf(data_->UnitePayID()));
}

void ZQPayActivityVC::prepareResultPage(ZQPayDoneVC& page) const
{
    page.orderID = safeOrderID_;
    page.isOrderPay = true;
    page.UnitePayID = textOf(data_->UnitePayID());
}
