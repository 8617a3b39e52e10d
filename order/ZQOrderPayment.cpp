#include "order/ZQOrderPayment.h"

#include "api/ZQUserInfoAD.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/AlixPayOrder.h"
#include "order/ZQPayDoneVC.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQAlixPayResult.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// The number of the latest order handed to the Alipay client, which waits
// for one payment at a time: a later order replaces an earlier one.
std::uint64_t latestAlipayOrder = 0;

} // namespace

ZQOrderPayment::ZQOrderPayment(std::string layoutName) : ZQViewController(std::move(layoutName)) {}

ZQOrderPayment::~ZQOrderPayment()
{
    if (alipayObserver_ != 0) {
        core::NotificationCenter::defaultCenter().removeObserver(alipayObserver_);
    }
}

void ZQOrderPayment::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    alipayObserver_ = core::NotificationCenter::defaultCenter().addObserver("alipaycallback", weak_from_this(),
                                                                            whileAlive(&ZQOrderPayment::aliPayFinish));
}

std::string ZQOrderPayment::textOf(const core::Value& value)
{
    return value.isUnset() || value.isNull() ? std::string() : value.stringValue();
}

namespace {

std::string withTwoDecimals(float amount)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(amount));
    return text;
}

} // namespace

std::string ZQOrderPayment::amountLessCut(const core::Value& price) { return withTwoDecimals(price.floatValue() - 100.0F); }

std::string ZQOrderPayment::twoDecimals(const core::Value& price) { return withTwoDecimals(price.floatValue()); }

long ZQOrderPayment::payMethod() const
{
    char* end = nullptr;
    errno = 0;
    const long method = std::strtol(payType_.c_str(), &end, 10);
    return end == payType_.c_str() || errno != 0 ? 0 : method;
}

void ZQOrderPayment::payAction()
{
    if (payMethod() == 0) {
        showText(kNoPayMethod);
        return;
    }
    requestOrderPayData();
}

void ZQOrderPayment::requestOrderPayData()
{
    if (recordInFlight_) {
        return;
    }
    const PaidOrder order = paidOrder();
    if (order.payID.empty() || core::isEmptyValue(core::Value(order.payID))) {
        showText(kNoPayID);
        return;
    }
    // The amount that would be charged must be a price.
    if (std::strtof(order.amount.c_str(), nullptr) <= 0) {
        showText(kBadAmount);
        return;
    }
    if (payMethod() == 1) {
        std::string error;
        signer_ = RSADataSigner::fromKeyFile(core::Settings::current().alipayKeyFile, &error);
        if (!signer_) {
            core::Log::line("alipay: " + error);
            showText(kNoMerchantKey);
            return;
        }
    }
    auto& parameter = *orderPayHttp_->parameter();
    parameter.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    parameter.setType(core::Value(payType_));
    parameter.setUnitePayID(core::Value(order.payID));
    recordInFlight_ = true;
    send(orderPayHttp_, {.spinner = "加载中...",
                         .valid =
                             [this](OakOrderPayHttp&) {
                                 payRecordArrived();
                                 payMoney();
                             },
                         .ended = [this] { recordInFlight_ = false; }});
}

void ZQOrderPayment::payMoney()
{
    switch (payMethod()) {
    case 0: showText(kNoPayMethod); return;
    case 1: createOrderAndSignToAliPay(); return;
    case 2: payByYinLian(); return;
    case 3: payByZhaoShangYinHang(); return;
    default: return;
    }
}

std::string ZQOrderPayment::getOrderInfo() const
{
    const auto& settings = core::Settings::current();
    const PaidOrder paid = paidOrder();
    AlixPayOrder order;
    order.partner = settings.alipayPartner;
    order.seller = settings.alipaySeller.empty() ? settings.alipayPartner : settings.alipaySeller;
    order.tradeNO = paid.tradeNO;
    order.productName = paid.subject;
    order.productDescription = paid.body;
    order.amount = paid.amount;
    order.notifyURL = textOf(orderPayHttp_->resultModel()->NotifyUrl());
    order.returnUrl = settings.alipayReturnURL;
    order.showUrl = settings.alipayReturnURL;
    return order.description();
}

void ZQOrderPayment::createOrderAndSignToAliPay()
{
    const std::string orderString = getOrderInfo();
    const auto signature = signer_ ? signer_->signString(orderString) : std::nullopt;
    signer_.reset();
    if (!signature) {
        core::Log::line("alipay: the order string could not be signed");
        showText(kSigningFailed);
        return;
    }
    const std::string signedOrder = orderString + "&sign=\"" + *signature + "\"&sign_type=\"RSA\"";
    alipayOrder_ = ++latestAlipayOrder;
    sdk::AlipayClient::shared()->payOrder(signedOrder, kAlipayScheme, whileAlive(&ZQOrderPayment::alipayCallback));
}

void ZQOrderPayment::alipayCallback(const core::DictionaryPtr& result)
{
    alipayAnswered(ZQAlixPayResult::fromResult(result ? core::Value(result) : core::Value()));
}

void ZQOrderPayment::aliPayFinish(const core::Notification& notification)
{
    auto result = notification.object.as<ZQAlixPayResult>();
    alipayAnswered(result ? result : ZQAlixPayResult::fromResult(core::Value()));
}

void ZQOrderPayment::alipayAnswered(const std::shared_ptr<ZQAlixPayResult>& result)
{
    if (alipayOrder_ == 0 || alipayOrder_ != latestAlipayOrder) {
        return;
    }
    alipayOrder_ = 0;
    payDonePageJump(result->isPaid());
}

void ZQOrderPayment::payByYinLian()
{
    tnMode_ = kUnionPayMode;
    const std::string transaction = textOf(orderPayHttp_->resultModel()->CorePayData());
    const bool started = sdk::UnionPayClient::shared()->startPay(transaction, tnMode_, weak_from_this(),
                                                                 whileAlive(&ZQOrderPayment::UPPayPluginResult));
    if (!started) {
        showText(kUnionPayNotStarted);
    }
}

void ZQOrderPayment::UPPayPluginResult(const std::string& result)
{
    const bool paid = result == "success";
    auto page = openResultPage(paid);
    // Said on the result page, where the member sees it.
    if (!paid && page) {
        page->showText("支付结果：" + result);
    }
}

void ZQOrderPayment::payByZhaoShangYinHang()
{
    auto page = std::make_shared<ZQWebViewCtrl>();
    page->setUrl(textOf(orderPayHttp_->resultModel()->CorePayData()));
    page->setHeadline("招行支付");
    page->setShareHide(true);
    page->setBankPayment(true);
    prepareBankPage(*page);
    page->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(page, true);
    }
}

void ZQOrderPayment::payDonePageJump(bool paid) { openResultPage(paid); }

std::shared_ptr<ZQPayDoneVC> ZQOrderPayment::openResultPage(bool paid)
{
    auto* navigation = navigationController();
    if (!navigation) {
        return nullptr;
    }
    auto done = std::make_shared<ZQPayDoneVC>();
    done->payOK = paid;
    prepareResultPage(*done);
    navigation->pushViewController(done, true);
    resultPageOpened(paid);
    return done;
}
