/*
 * Runs the mall-order payment screen on top of ZQOrderPayment. The setters store the opener's
 * order, and viewDidLoad wires the one-row table and its footer and then draws the city and the
 * total. The three pay-method buttons record a pay type before the pay button calls payAction.
 * Every reader chooses by orderBOOL_ between the show-order answer in data_ and the created shop
 * order in orderInfo_. The protected overrides give the base class the order to pay and fill the
 * bank and result pages it opens.
 */
#include "order/ZQOrderConfirmVC.h"

#include "mall/ZQWebViewCtrl.h"
#include "order/ZQOrderCell.h"
#include "order/ZQPayDoneVC.h"
#include "quote/ZQCityStationSelVC.h"

ZQOrderConfirmVC::ZQOrderConfirmVC() : ZQOrderPayment("ZQOrderConfirmVC")
{
    outlet("tableView", tableView_);
    outlet("footerView", footerOutlet_);
    outlet("cityLB", cityLB_);
    outlet("citySelectBtn", citySelectBtn_);
    outlet("totalPriceLB", totalPriceLB_);
    outlet("alipayBtn", alipayBtn_);
    outlet("yinLianBtn", yinLianBtn_);
    outlet("zsyhPayBtn", zsyhPayBtn_);
    outlet("payBtn", payBtn_);
    action("alipayAction", [this](ui::Control&) { alipayAction(); });
    action("yinLianPayAction", [this](ui::Control&) { yinLianPayAction(); });
    action("zsyhPayAction", [this](ui::Control&) { zsyhPayAction(); });
    action("citySelectAction", [this](ui::Control&) { citySelectAction(); });
    action("confirmAction", [this](ui::Control&) { confirmAction(); });
}

void ZQOrderConfirmVC::setData(const std::shared_ptr<ZQOrderShowData>& data)
{
    // Null gives an empty answer, so data_ is never null for the readers below.
    data_ = data ? std::static_pointer_cast<ZQOrderShowData>(data->copy()) : ZQOrderShowData::create();
}

void ZQOrderConfirmVC::setOrderInfo(const std::shared_ptr<OrderGenerate>& order)
{
    // As with data_, null gives an empty shop order, so orderInfo_ is never null.
    orderInfo_ = order ? std::static_pointer_cast<OrderGenerate>(order->copy()) : OrderGenerate::create();
}

void ZQOrderConfirmVC::viewDidLoad()
{
    ZQOrderPayment::viewDidLoad();
    setTitle("支付");
    payBtn()->layer().setCornerRadius(5);
    auto& table = *tableView();
    table.setDataSource(as<ui::TableViewDataSource>());
    table.setDelegate(as<ui::TableViewDelegate>());
    table.registerCell(ZQOrderCell::kIdentifier, [] { return std::make_shared<ZQOrderCell>(); });
    // The footer is held strongly before it leaves its superview; its outlet is only a weak
    // pointer.
    footerView_ = footerOutlet_.lock();
    if (footerView_) {
        footerView_->removeFromSuperview();
        table.setTableFooterView(footerView_);
    }
    // With an answer the label shows the answer's insurance city; otherwise it shows the name the
    // opener set with setCityName.
    cityLB()->setText(orderBOOL_ ? textOf(data_->InsuranceCity()) : cityName_);
    table.reloadData();
    priceCalculate();
}

// The price source follows orderBOOL_: the product's oak price for an answer, or the shop order's
// price. paidOrder reads the amount from this same text.
std::string ZQOrderConfirmVC::priceText() const { return textOf(orderBOOL_ ? data_->OakPrice() : orderInfo_->Price()); }

void ZQOrderConfirmVC::priceCalculate() { totalPriceLB()->setText(totalText()); }

std::shared_ptr<OakProductData> ZQOrderConfirmVC::product() const
{
    auto product = data_->OakProduct();
    // The empty fallback lets the cell and paidOrder read the product's fields without a null
    // check.
    return product ? product : OakProductData::create();
}

int ZQOrderConfirmVC::numberOfSectionsInTableView(ui::TableView&) { return 1; }

int ZQOrderConfirmVC::numberOfRowsInSection(ui::TableView&, int) { return 1; }

ui::TableViewCellPtr ZQOrderConfirmVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath)
{
    auto cell =
        std::static_pointer_cast<ZQOrderCell>(table.dequeueReusableCellWithIdentifier(ZQOrderCell::kIdentifier));
    // Both branches fill the same Product; the shop order supplies its Title where the answer's
    // product supplies its Name.
    if (orderBOOL_) {
        const auto shown = product();
        cell->showProduct({textOf(shown->ListImg()), textOf(shown->Name()), textOf(shown->PropertyName()),
                           textOf(shown->Price()), shown->RebatePercent()});
    } else {
        const auto& order = *orderInfo_;
        cell->showProduct({textOf(order.ListImg()), textOf(order.Title()), textOf(order.PropertyName()),
                           textOf(order.Price()), order.RebatePercent()});
    }
    return cell;
}

std::optional<double> ZQOrderConfirmVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return ZQOrderCell::kHeight;
}

void ZQOrderConfirmVC::alipayAction() { choose("1"); }
void ZQOrderConfirmVC::yinLianPayAction() { choose("2"); }
void ZQOrderConfirmVC::zsyhPayAction() { choose("3"); }

// Stores the type for the base class and selects only the matching button; for example, "2"
// selects yinLianBtn and deselects the other two.
void ZQOrderConfirmVC::choose(const std::string& payType)
{
    setPayType(payType);
    alipayBtn()->setSelected(payType == "1");
    yinLianBtn()->setSelected(payType == "2");
    zsyhPayBtn()->setSelected(payType == "3");
}

void ZQOrderConfirmVC::citySelectAction()
{
    if (!isInFront()) {
        return;
    }
    auto cities = std::make_shared<ZQCityStationSelVC>();
    // The chooser's answer comes back through cityChosen.
    cities->setCityBlock(whileAlive(&ZQOrderConfirmVC::cityChosen));
    pushNewViewController(cities);
}

void ZQOrderConfirmVC::cityChosen(const std::string& name, const std::string&)
{
    // Only the city shown changes: the order keeps its own.
    if (!name.empty()) {
        cityLB()->setText(name);
    }
}

void ZQOrderConfirmVC::dismiss()
{
    // A pay record obtained, or the order found paid: nothing to give up.
    if (orderPayHttp()->isValid() || orderPaid()) {
        ZQOrderPayment::dismiss();
        return;
    }
    // "放弃付款" is the button that leaveAnswered receives as index 0; "取消" only closes the alert and
    // keeps the screen.
    auto alert = std::make_shared<ui::AlertView>(kLeaveTitle, kLeaveMessage, std::weak_ptr<ui::AlertViewDelegate>(),
                                                 "放弃付款", std::vector<std::string>{"取消"});
    alert->setClickHandler(weak_from_this(), whileAlive(&ZQOrderConfirmVC::leaveAnswered));
    alert->show();
}

void ZQOrderConfirmVC::leaveAnswered(ui::AlertView&, int index)
{
    if (index == 0) {
        ZQOrderPayment::dismiss();
    }
}

void ZQOrderConfirmVC::resultPageOpened(bool paid)
{
    // A result that is not paid leaves the screen as it was.
    if (paid) {
        showOrderPaid();
    }
}

ZQOrderPayment::PaidOrder ZQOrderConfirmVC::paidOrder() const
{
    // Both branches send unite_pay_id_ as the pay id and read the amount from priceText. The
    // answer branch takes its trade number from data_ and its subject and body from the product.
    if (orderBOOL_) {
        const auto paid = product();
        return {.payID = unite_pay_id_,
                .tradeNO = textOf(data_->UnitePayID()),
                .amount = ZQPayAmount::read(priceText()),
                .subject = textOf(paid->Name()),
                .body = textOf(paid->PropertyName()),
                .orderID = orderID_};
    }
    // For a shop order the trade number, subject and body come from orderInfo_, and the order id
    // falls back to the shop order's safe id when no orderID_ was set.
    return {.payID = unite_pay_id_,
            .tradeNO = textOf(orderInfo_->UnitePayID()),
            .amount = ZQPayAmount::read(priceText()),
            .subject = textOf(orderInfo_->Title()),
            .body = textOf(orderInfo_->PropertyName()),
            .orderID = orderID_.empty() ? textOf(orderInfo_->SafeOrderID()) : orderID_};
}

void ZQOrderConfirmVC::prepareBankPage(ZQWebViewCtrl& page) const
{
    // The unite pay id is read from data_ in both cases. The order id is orderID_ for an answer
    // and the shop order's safe id otherwise.
    page.setUnitePayID(textOf(data_->UnitePayID()));
    page.setIsStore(true);
    page.setOrderID(orderBOOL_ ? orderID_ : textOf(orderInfo_->SafeOrderID()));
}

void ZQOrderConfirmVC::prepareResultPage(ZQPayDoneVC& page) const
{
    // The result page gets orderID_ as set and is marked as a store payment, not an order payment.
    page.isOrderPay = false;
    page.orderID = orderID_;
    page.isStore = true;
}
