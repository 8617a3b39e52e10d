#include "order/ZQOrderSureVC.h"

#include "mall/ZQWebViewCtrl.h"
#include "order/ZQPayDoneVC.h"

ZQOrderSureVC::ZQOrderSureVC() = default;

void ZQOrderSureVC::viewDidLoad()
{
    ZQOrderPayment::viewDidLoad();
    setTitle("确认订单");
    setRightFlowButton("确认", 40, ui::Color::rgb(51, 51, 51), &ZQOrderSureVC::setRightAction);
}

void ZQOrderSureVC::setData(const std::shared_ptr<ZQOrderShowData>& data)
{
    data_ = data ? std::static_pointer_cast<ZQOrderShowData>(data->copy()) : ZQOrderShowData::create();
}

ZQOrderPayment::PaidOrder ZQOrderSureVC::paidOrder() const
{
    const std::string payID = textOf(data_->UnitePayID());
    return {.payID = payID,
            .tradeNO = payID,
            .amount = amountLessCut(data_->Price()),
            .subject = textOf(data_->InsurancerName()),
            .body = textOf(data_->InsuranceCompany())};
}

void ZQOrderSureVC::prepareBankPage(ZQWebViewCtrl& page) const
{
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
