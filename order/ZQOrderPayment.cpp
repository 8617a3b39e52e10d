#include "order/ZQOrderPayment.h"

#include "api/ZQUserInfoAD.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/AlixPayOrder.h"
#include "order/ZQAlipayOrderText.h"
#include "order/ZQOrderStatus.h"
#include "order/ZQPayDoneVC.h"
#include "order/ZQPaymentResultWatch.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/ZQAlixPayResult.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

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
    auto& center = core::NotificationCenter::defaultCenter();
    alipayObserver_ = center.addObserver(ZQPaymentResultWatch::kAlipayReturned, weak_from_this(),
                                         whileAlive(&ZQOrderPayment::aliPayFinish));
    center.addObserver(ZQPaymentResultWatch::kPaymentEnded, weak_from_this(),
                       whileAlive(&ZQOrderPayment::paymentEnded));
}

void ZQOrderPayment::paymentEnded(const core::Notification&) { stateMayHaveChanged_ = true; }

std::string ZQOrderPayment::textOf(const core::Value& value)
{
    return value.isUnset() || value.isNull() ? std::string() : value.stringValue();
}

namespace {

// Whether a value that another channel takes whole (the UnionPay
// transaction, the bank page's address) is missing or cannot be handed on
// as it stands (AlixPayOrder::flawOf, but for "&" and "=" of a query).
// Both are refused alike.
bool isUnusableText(const std::string& text)
{
    return AlixPayOrder::isMissing(text) || AlixPayOrder::flawOf(text, false) != AlixPayOrder::Flaw::None;
}

// Each flaw of an order value as the person is told it (after the value's
// name) and as the log says it (which never shows the value).
struct FlawWords {
    AlixPayOrder::Flaw flaw;
    const char* person;
    const char* logged;
};

constexpr FlawWords kFlawWords[] = {
    {AlixPayOrder::Flaw::NotUtf8, "含有无效的UTF-8字节", "is not well-formed UTF-8"},
    {AlixPayOrder::Flaw::Control, "含有控制字符", "holds a control character"},
    {AlixPayOrder::Flaw::Quote, "含有双引号", "holds a double quote"},
    {AlixPayOrder::Flaw::Ampersand, "含有“&”", "holds \"&\""},
    {AlixPayOrder::Flaw::Equals, "含有“=”", "holds \"=\""},
    {AlixPayOrder::Flaw::Blank, "为空", "is empty"},
};

const FlawWords& wordsOf(AlixPayOrder::Flaw flaw)
{
    static constexpr FlawWords kOther{AlixPayOrder::Flaw::None, "有误", "is refused"};
    for (const auto& words : kFlawWords) {
        if (words.flaw == flaw) {
            return words;
        }
    }
    return kOther;
}

// What the person is told of a refused order value: the value's name and
// its flaw.
std::string refusalText(const std::string& name, AlixPayOrder::Flaw flaw)
{
    return name + wordsOf(flaw).person + "，暂不能支付";
}

// The same for the log.
std::string loggedFlaw(AlixPayOrder::Flaw flaw) { return wordsOf(flaw).logged; }

// What the person is told of a key file that was not read: one that is
// not there (or none named) is not found; else why it was refused.
const char* unreadKeyText(core::BoundedFile::Failure failure)
{
    using Failure = core::BoundedFile::Failure;
    switch (failure) {
    case Failure::TooLarge: return ZQOrderPayment::kOversizedMerchantKey;
    case Failure::NotRegular: return ZQOrderPayment::kIrregularMerchantKey;
    case Failure::Unreadable: return ZQOrderPayment::kUnopenedMerchantKey;
    case Failure::None:
    case Failure::Missing: break;
    }
    return ZQOrderPayment::kNoMerchantKey;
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

} // namespace

std::optional<ZQPayAmount> ZQOrderPayment::amountLessCut(const core::Value& price)
{
    return ZQPayAmount::ofPrice(price, 100.0F);
}

std::optional<ZQPayAmount> ZQOrderPayment::wholeAmount(const core::Value& price)
{
    return ZQPayAmount::ofPrice(price, 0.0F);
}

std::string ZQOrderPayment::totalText() const
{
    const auto amount = paidOrder().amount;
    return amount ? "¥" + amount->text() : std::string();
}

bool ZQOrderPayment::isDecimalText(const std::string& text) { return ZQPayAmount::isDecimalText(text); }

long ZQOrderPayment::payMethod() const
{
    char* end = nullptr;
    errno = 0;
    const long method = std::strtol(payType_.c_str(), &end, 10);
    return end == payType_.c_str() || errno != 0 ? 0 : method;
}

void ZQOrderPayment::payAction()
{
    if (aClientWaits()) {
        showText(kPaymentWaiting);
        return;
    }
    if (payMethod() == 0) {
        showText(kNoPayMethod);
        return;
    }
    requestOrderPayData();
}

bool ZQOrderPayment::aClientWaits() { return ZQPaymentMark::isHeld(); }

template <typename Answer>
std::function<void(const Answer&)> ZQOrderPayment::endingPayment(std::function<void(const Answer&)> screen)
{
    return [screen = std::move(screen), mark = std::exchange(mark_, nullptr)](const Answer& answer) {
        ZQPaymentResultWatch::paymentEnded();
        screen(answer);
    };
}

void ZQOrderPayment::requestOrderPayData()
{
    // One payment at a time: the one under way is finished first.
    if (aClientWaits()) {
        showText(kPaymentWaiting);
        return;
    }
    if (orderPaid_) {
        showOrderPaid();
        return;
    }
    mark_ = ZQPaymentMark::take();
    // A payment has ended since the order was last seen: it may be paid.
    if (stateMayHaveChanged_) {
        askOrderState(paidOrder().orderID);
        return;
    }
    askPayRecord();
}

void ZQOrderPayment::askPayRecord()
{
    const PaidOrder order = paidOrder();
    if (AlixPayOrder::isMissing(order.payID)) {
        giveBackMark();
        showText(kNoPayID);
        return;
    }
    // The pay id is the service's, and Alipay's trade number.
    if (const auto flaw = AlixPayOrder::flawOf(order.payID, true); flaw != AlixPayOrder::Flaw::None) {
        giveBackMark();
        core::Log::line("payment: the pay id " + loggedFlaw(flaw));
        showText(refusalText(kPayIDName, flaw));
        return;
    }
    // Only an amount above zero, read to the cent from a plain decimal
    // price, is signed: "inf", "1e39", "0x1p20" or "88.999" are none.
    if (!order.amount) {
        giveBackMark();
        showText(kBadAmount);
        return;
    }
    if (payMethod() == 1 && !loadMerchant()) {
        giveBackMark();
        return;
    }
    auto& parameter = *orderPayHttp_->parameter();
    parameter.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    parameter.setType(core::Value(payType_));
    parameter.setUnitePayID(core::Value(order.payID));
    send(orderPayHttp_, {.spinner = "加载中...",
                         .valid = [this](OakOrderPayHttp&) { payRecordAnswered(); },
                         .invalid = [this](OakOrderPayHttp&) { giveBackMark(); },
                         .failed = [this](const net::Error&) { giveBackMark(); }});
}

void ZQOrderPayment::payRecordAnswered()
{
    if (!mark_ || orderPaid_) {
        core::Log::line("payment: the pay record came for no payment under way; nothing starts");
        signer_.reset();
        giveBackMark();
        return;
    }
    if (!recordIsComplete()) {
        core::Log::line("payment: the pay record lacks what the channel needs");
        signer_.reset();
        giveBackMark();
        showText(kIncompletePayRecord);
        return;
    }
    payRecordArrived();
    payMoney();
    // A channel that started holds the mark now; one that did not gives it back.
    giveBackMark();
}

void ZQOrderPayment::giveBackMark() { mark_.reset(); }

void ZQOrderPayment::askOrderState(const std::string& orderID)
{
    auto& parameter = *orderStateHttp_->parameter();
    parameter.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    parameter.setSafeOrderID(core::Value(orderID));
    send(orderStateHttp_, {.spinner = "加载中...",
                           .valid = [this](ZQOrderShowHttp& answered) { orderStateAnswered(*answered.resultModel()); },
                           .invalid = [this](ZQOrderShowHttp&) { giveBackMark(); },
                           .failed = [this](const net::Error&) { giveBackMark(); }});
}

void ZQOrderPayment::orderStateAnswered(const ZQOrderShowData& answer)
{
    const auto status = ZQOrderStatus::fromValue(answer.Status());
    if (status == ZQOrderStatus::Paid) {
        core::Log::line("payment: the order is paid already; no pay record is asked");
        orderPaid_ = true;
        giveBackMark();
        showOrderPaid();
        return;
    }
    // An order in another known state is not to be paid; one whose state
    // the answer does not name is left to the pay record.
    if (status && status != ZQOrderStatus::AwaitingPayment) {
        giveBackMark();
        const std::string words = ZQOrderStatus::text(*status);
        showText("订单状态：" + words.substr(1, words.size() - 2));
        return;
    }
    stateMayHaveChanged_ = false;
    askPayRecord();
}

void ZQOrderPayment::showOrderPaid()
{
    auto* button = payButton();
    if (!button) {
        return;
    }
    button->setTitle(kPaidTitle, ui::ControlState::Normal);
    button->setUserInteractionEnabled(false);
}

bool ZQOrderPayment::loadMerchant()
{
    const auto& settings = core::Settings::current();
    // A partner id that the order string cannot carry is refused as the
    // app starts; one that holds what would split it all the same is
    // refused with the order's other values, for its own reason.
    if (AlixPayOrder::isMissing(settings.alipayPartner)) {
        core::Log::line("alipay: no partner id is set");
        showText(kNoMerchantPartner);
        return false;
    }
    std::string error;
    auto failure = core::BoundedFile::Failure::None;
    const auto keyText = RSADataSigner::readKeyFile(settings.alipayKeyFile, &error, &failure);
    if (!keyText) {
        core::Log::line("alipay: " + error);
        showText(unreadKeyText(failure));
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
    // What the notify address holds that the order string cannot carry is
    // said with the order's other values, for its own reason.
    case 1: return !AlixPayOrder::isMissing(textOf(record.NotifyUrl()));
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
    const PaidOrder paid = paidOrder();
    return ZQAlipayOrderText::order(core::Settings::current(), {paid.tradeNO, paid.amount, paid.subject, paid.body},
                                    textOf(orderPayHttp_->resultModel()->NotifyUrl()));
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
    const std::string signedOrder = ZQAlipayOrderText::signedOrder(orderString, *signature);
    alipayOrder_ = ++latestAlipayOrder;
    sdk::AlipayClient::shared()->payOrder(signedOrder, kAlipayScheme,
                                          endingPayment(whileAlive(&ZQOrderPayment::alipayCallback)));
}

void ZQOrderPayment::alipayCallback(const core::DictionaryPtr& result)
{
    alipayAnswered(ZQAlixPayResult::fromResult(result ? core::Value(result) : core::Value()));
}

void ZQOrderPayment::aliPayFinish(const core::Notification& notification)
{
    // Alipay's answer, for whatever screen's order: the order may be paid now.
    stateMayHaveChanged_ = true;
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
    const bool started = sdk::UnionPayClient::shared()->startPay(
        transaction, tnMode_, plugInPresenter(), endingPayment(whileAlive(&ZQOrderPayment::UPPayPluginResult)));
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
    // The payment is under way while the page is in the window.
    page->holdPayment(std::exchange(mark_, nullptr));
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
