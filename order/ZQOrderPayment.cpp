#include "order/ZQOrderPayment.h"

#include "api/ZQUserInfoAD.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/AlixPayOrder.h"
#include "order/ZQPayDoneVC.h"
#include "order/ZQPaymentResultWatch.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/ZQAlixPayResult.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// The number of the latest order handed to the Alipay client, which waits
// for one payment at a time: a later order replaces an earlier one.
std::uint64_t latestAlipayOrder = 0;

// The payment a payment client waits on, app-wide. Only the answer handed
// to the client holds it, so it ends by itself when the client answers or
// drops the payment, whatever screen the person stands on by then.
std::weak_ptr<const void> waitingPayment;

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

// Whether a value the payment cannot go on without is missing: empty,
// blank of any kind (an ideographic space among them), or a text that
// stands for nothing (the emptiness test's "nil", "(null)").
bool isMissingText(const std::string& text)
{
    return core::text::isBlank(text) || core::isEmptyValue(core::Value(text)) || text == "(null)";
}

// Whether such a value is missing or cannot be handed on as it stands
// (AlixPayOrder::flawOf, as for the merchant's and the service's own
// values). Both are refused alike.
bool isUnusableText(const std::string& text)
{
    return isMissingText(text) || AlixPayOrder::flawOf(text, false) != AlixPayOrder::Flaw::None;
}

// What the person is told of a refused order value: the value's name and
// its flaw.
std::string refusalText(const std::string& name, AlixPayOrder::Flaw flaw)
{
    using Flaw = AlixPayOrder::Flaw;
    const char* what = "有误";
    switch (flaw) {
    case Flaw::Quote: what = "含有双引号"; break;
    case Flaw::NotUtf8: what = "含有无效的UTF-8字节"; break;
    case Flaw::Control: what = "含有控制字符"; break;
    case Flaw::Ampersand: what = "含有“&”"; break;
    case Flaw::Equals: what = "含有“=”"; break;
    case Flaw::Blank: what = "为空"; break;
    case Flaw::None: break;
    }
    return name + what + "，暂不能支付";
}

// The same for the log, which never shows the value.
std::string loggedFlaw(AlixPayOrder::Flaw flaw)
{
    using Flaw = AlixPayOrder::Flaw;
    switch (flaw) {
    case Flaw::Quote: return "holds a double quote";
    case Flaw::NotUtf8: return "is not well-formed UTF-8";
    case Flaw::Control: return "holds a control character";
    case Flaw::Ampersand: return "holds \"&\"";
    case Flaw::Equals: return "holds \"=\"";
    case Flaw::Blank: return "is blank";
    case Flaw::None: break;
    }
    return "is refused";
}

// The name the person is told for a key of the order string.
std::string orderValueName(const std::string& key)
{
    static const std::map<std::string, std::string> names = {
        {"out_trade_no", "订单号"},     {"subject", "商品名称"},      {"body", "商品描述"},
        {"notify_url", "支付通知地址"}, {"partner", "支付宝商户号"},  {"seller_id", "支付宝商户号"},
        {"return_url", "支付返回地址"}, {"show_url", "支付返回地址"},
    };
    const auto name = names.find(key);
    return name == names.end() ? std::string("订单信息") : name->second;
}

// The single-precision amount of a plain decimal price, to the cent.
std::optional<ZQPayAmount> singlePrecisionAmount(const core::Value& price, float cut)
{
    if (!ZQOrderPayment::isDecimalText(ZQOrderPayment::textOf(price))) {
        return std::nullopt;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(price.floatValue() - cut));
    return ZQPayAmount::read(text);
}

} // namespace

std::optional<ZQPayAmount> ZQOrderPayment::amountLessCut(const core::Value& price)
{
    return singlePrecisionAmount(price, 100.0F);
}

std::optional<ZQPayAmount> ZQOrderPayment::wholeAmount(const core::Value& price)
{
    return singlePrecisionAmount(price, 0.0F);
}

std::string ZQOrderPayment::totalText() const
{
    const auto amount = paidOrder().amount;
    return amount ? "¥" + amount->text() : std::string();
}

bool ZQOrderPayment::isDecimalText(const std::string& text)
{
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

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

bool ZQOrderPayment::aClientWaits() { return !waitingPayment.expired(); }

std::shared_ptr<const void> ZQOrderPayment::beginWaiting()
{
    auto waiting = std::make_shared<const int>(0);
    waitingPayment = waiting;
    return waiting;
}

void ZQOrderPayment::requestOrderPayData()
{
    if (recordInFlight_) {
        return;
    }
    // One payment at a time: a client that waits is answered first.
    if (aClientWaits()) {
        showText(kPaymentWaiting);
        return;
    }
    const PaidOrder order = paidOrder();
    if (isMissingText(order.payID)) {
        showText(kNoPayID);
        return;
    }
    // The pay id is the service's, and Alipay's trade number.
    if (const auto flaw = AlixPayOrder::flawOf(order.payID, true); flaw != AlixPayOrder::Flaw::None) {
        core::Log::line("payment: the pay id " + loggedFlaw(flaw));
        showText(refusalText(kPayIDName, flaw));
        return;
    }
    // Only an amount above zero, read to the cent from a plain decimal
    // price, is signed: "inf", "1e39", "0x1p20" or "88.999" are none.
    if (!order.amount) {
        showText(kBadAmount);
        return;
    }
    if (payMethod() == 1 && !loadMerchant()) {
        return;
    }
    auto& parameter = *orderPayHttp_->parameter();
    parameter.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    parameter.setType(core::Value(payType_));
    parameter.setUnitePayID(core::Value(order.payID));
    recordInFlight_ = true;
    send(orderPayHttp_, {.spinner = "加载中...",
                         .valid =
                             [this](OakOrderPayHttp&) {
                                 if (!recordIsComplete()) {
                                     core::Log::line("payment: the pay record lacks what the channel needs");
                                     signer_.reset();
                                     showText(kIncompletePayRecord);
                                     return;
                                 }
                                 payRecordArrived();
                                 payMoney();
                             },
                         .ended = [this] { recordInFlight_ = false; }});
}

bool ZQOrderPayment::loadMerchant()
{
    const auto& settings = core::Settings::current();
    if (isUnusableText(settings.alipayPartner)) {
        core::Log::line("alipay: no usable partner id is set");
        showText(kNoMerchantPartner);
        return false;
    }
    std::string error;
    const auto keyText = RSADataSigner::readKeyFile(settings.alipayKeyFile, &error);
    if (!keyText) {
        core::Log::line("alipay: " + error);
        showText(kNoMerchantKey);
        return false;
    }
    signer_ = RSADataSigner::fromKeyText(*keyText, &error);
    if (!signer_) {
        core::Log::line("alipay: " + error);
        showText(kUnreadableMerchantKey);
        return false;
    }
    return true;
}

bool ZQOrderPayment::recordIsComplete() const
{
    const auto& record = *orderPayHttp_->resultModel();
    const std::string payData = textOf(record.CorePayData());
    switch (payMethod()) {
    case 1: return !isUnusableText(textOf(record.NotifyUrl()));
    case 2:
    case 3: return !isUnusableText(payData);
    default: return true;
    }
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

std::string ZQOrderPayment::getOrderInfo() const { return alipayOrder().description(); }

AlixPayOrder ZQOrderPayment::alipayOrder() const
{
    const auto& settings = core::Settings::current();
    const PaidOrder paid = paidOrder();
    AlixPayOrder order;
    order.partner = settings.alipayPartner;
    order.seller = settings.alipaySeller.empty() ? settings.alipayPartner : settings.alipaySeller;
    order.tradeNO = paid.tradeNO;
    order.productName = paid.subject;
    order.productDescription = paid.body;
    order.amount = paid.amount ? paid.amount->text() : std::string();
    order.notifyURL = textOf(orderPayHttp_->resultModel()->NotifyUrl());
    order.returnUrl = settings.alipayReturnURL;
    order.showUrl = settings.alipayReturnURL;
    return order;
}

void ZQOrderPayment::createOrderAndSignToAliPay()
{
    const AlixPayOrder order = alipayOrder();
    if (const auto refused = order.refusal(); refused.flaw != AlixPayOrder::Flaw::None) {
        signer_.reset();
        core::Log::line("alipay: the order's " + refused.key + " " + loggedFlaw(refused.flaw));
        showText(refusalText(orderValueName(refused.key), refused.flaw));
        return;
    }
    const std::string orderString = order.description();
    const auto signature = signer_ ? signer_->signString(orderString) : std::nullopt;
    signer_.reset();
    if (!signature) {
        core::Log::line("alipay: the order string could not be signed");
        showText(kSigningFailed);
        return;
    }
    const std::string signedOrder = orderString + "&sign=\"" + *signature + "\"&sign_type=\"RSA\"";
    alipayOrder_ = ++latestAlipayOrder;
    sdk::AlipayClient::shared()->payOrder(signedOrder, kAlipayScheme, alipayAnswerRoad());
}

sdk::AlipayClient::Callback ZQOrderPayment::alipayAnswerRoad()
{
    return [screen = whileAlive(&ZQOrderPayment::alipayCallback),
            waiting = beginWaiting()](const core::DictionaryPtr& result) {
        ZQPaymentResultWatch::paymentEnded();
        screen(result);
    };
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
    const bool started =
        sdk::UnionPayClient::shared()->startPay(transaction, tnMode_, plugInPresenter(), unionPayAnswerRoad());
    if (!started) {
        showText(kUnionPayNotStarted);
    }
}

std::weak_ptr<const void> ZQOrderPayment::plugInPresenter()
{
    const auto* window = view()->window();
    auto* root = window ? window->rootViewController() : nullptr;
    if (!root) {
        return weak_from_this();
    }
    return root->weak_from_this();
}

sdk::UnionPayClient::ResultReceiver ZQOrderPayment::unionPayAnswerRoad()
{
    return
        [screen = whileAlive(&ZQOrderPayment::UPPayPluginResult), waiting = beginWaiting()](const std::string& result) {
            ZQPaymentResultWatch::paymentEnded();
            screen(result);
        };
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
    const std::string address = textOf(orderPayHttp_->resultModel()->CorePayData());
    if (!core::Settings::current().isBankPage(address)) {
        core::Log::line("bank payment: the pay record names no page of the bank page hosts");
        if (auto done = openResultPage(false)) {
            done->showText(ZQWebViewCtrl::kUntrustedBankPage);
        }
        return;
    }
    auto page = std::make_shared<ZQWebViewCtrl>();
    page->setUrl(address);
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
