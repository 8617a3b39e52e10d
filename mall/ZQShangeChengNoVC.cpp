/*
 * Fills the detail screen of a mall order from the lookup answer that the ZQMallOrderVC base hands
 * to orderAnswered, and hides the pay button whenever orderMayHaveChanged reports that the shown
 * state may be stale. awaitsPayment_ is the state those paths share: only showState sets it from
 * an answer's status, orderMayHaveChanged clears it, and setPayAction reads it before it builds
 * the payment screen from the lookup's stored result. The constructor binds the layout's outlets
 * and the pay action.
 */
#include "mall/ZQShangeChengNoVC.h"

#include "order/ZQOrderConfirmVC.h"
#include "order/ZQOrderStatus.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

namespace {

using ZQPalette::kOrange;

} // namespace

ZQShangeChengNoVC::ZQShangeChengNoVC() : ZQMallOrderVC("ZQShangeChengNoVC")
{
    outlet("orderNameLB", orderNameLB_);
    outlet("nameLB", nameLB_);
    outlet("orderImg", orderImg_);
    outlet("textLB", textLB_);
    outlet("priceLB", priceLB_);
    outlet("totalPriceLB", totalPriceLB_);
    outlet("fanliLB", fanliLB_);
    outlet("cityLB", cityLB_);
    outlet("confirmBtn", confirmBtn_);
    outlet("payMoneyLB", payMoneyLB_);
    action("setPayAction", [this](ui::Control&) { setPayAction(); });
    followPayments();
}

void ZQShangeChengNoVC::viewDidLoad()
{
    ZQMallOrderVC::viewDidLoad();
    // The layout's own text is framed at load with a frame of 3; showProduct later replaces the
    // text and redraws the frame with 4.
    textLB()->setText(framed(textLB()->text()));
    auto& button = confirmBtn()->layer();
    button.setBorderWidth(1);
    button.setBorderColor(kOrange);
    button.setCornerRadius(4);
    drawFrame(*textLB(), 3);
    // Nothing to pay until the service says the order awaits payment.
    confirmBtn()->setHidden(true);
}

void ZQShangeChengNoVC::orderMayHaveChanged()
{
    // The flag and the button are cleared together, so a tap between a change and the next answer
    // does nothing; showState sets both again from that answer.
    awaitsPayment_ = false;
    confirmBtn()->setHidden(true);
}

void ZQShangeChengNoVC::orderAnswered(const ZQOrderShowData& answer)
{
    showState(answer.Status());
    // The total and the amount to pay both show the same OakPrice.
    totalPriceLB()->setText(yuan(answer.OakPrice()));
    payMoneyLB()->setText(yuan(answer.OakPrice()));
    cityLB()->setText(answer.InsuranceCity().text());
    // Without a product in the answer, the product labels keep what they showed before.
    if (const auto product = answer.OakProduct()) {
        showProduct(*product);
    }
}

void ZQShangeChengNoVC::showState(const core::Value& status)
{
    // Any other status, an unknown one included, keeps the button hidden.
    awaitsPayment_ = ZQOrderStatus::fromValue(status) == ZQOrderStatus::AwaitingPayment;
    confirmBtn()->setHidden(!awaitsPayment_);
    // A status with no detail look leaves the state label's previous text and colour.
    if (const auto look = ZQOrderStatus::detailLook(status)) {
        orderStatusLB()->setText(look->text);
        orderStatusLB()->setTextColor(look->color);
    }
}

void ZQShangeChengNoVC::showProduct(const OakProductData& product)
{
    priceLB()->setText(yuanPerYear(product.Price()));
    textLB()->setText(framed(product.PropertyName().text()));
    drawFrame(*textLB(), 4);
    fanliLB()->setText("返积分:" + product.RebatePercent().text() + "%");
    nameLB()->setText(product.Name().text());
    ZQUtils::showPicture(*orderImg(), product.ListImg().text(), "shangcheng.png");
}

void ZQShangeChengNoVC::setPayAction()
{
    // Nothing to pay before the service has answered that the order awaits it.
    if (!awaitsPayment_ || !isInFront()) {
        return;
    }
    // The payment takes the unite pay id, the order itself and its city from the lookup's stored
    // result, and the order id from safeOrderID.
    const auto& order = orderShowHttp()->resultModel();
    auto payment = std::make_shared<ZQOrderConfirmVC>();
    payment->setUnite_pay_id(order->UnitePayID().text());
    payment->setData(order);
    payment->setOrderID(safeOrderID());
    payment->setCityName(order->InsuranceCity().text());
    payment->setOrderBOOL(true);
    pushNewViewController(payment);
}
