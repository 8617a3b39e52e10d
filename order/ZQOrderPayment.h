#pragma once

#include "api/endpoints/OakOrderPayHttp.h"
#include "api/endpoints/ZQOrderShowHttp.h"
#include "order/AlixPayOrder.h"
#include "order/RSADataSigner.h"
#include "order/ZQPayAmount.h"
#include "order/ZQPaymentMark.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "shell/ZQViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ZQAlixPayResult;
class ZQPayDoneVC;
class ZQWebViewCtrl;

// The base of the payment screens: from the tap on the screen's pay button
// to the payment result. It asks the service for a pay record of the
// order ("safe/order/go") and pays through the chosen channel: the Alipay
// client with an order string signed with the merchant's key (the PEM
// file that the settings name, read when the member pays), the UnionPay
// plug-in with the record's transaction number, or the bank's payment page
// at the record's address in the in-app web page (only an http or https
// address of the bank page hosts that the settings name; any other opens
// the result's failure form with a message). The result opens
// ZQPayDoneVC over the screen, which stays below it.
//
// An Alipay result comes back either to the callback given with the order
// or as "alipaycallback" from the shell; only the screen that handed the
// client its latest order opens a result page for it, and only once.
// Whatever screen stands when a payment client answers, the answer ends
// the payment for the order screens (ZQPaymentResultWatch), also once
// this screen is gone. One payment at a time (ZQPaymentMark): the pay
// button takes the app's one mark of a payment under way as it asks the
// service, holds it while its request is in flight and hands it to the
// client or the bank page the record starts; while anyone holds it (a pay
// screen's request in flight, a client that waits, a bank page that a
// payment opened in the window, shown or covered) every pay button fetches
// nothing and says so. A record that arrives starts its channel only while
// its screen holds the mark and has not found its order paid. The UnionPay
// plug-in covers the whole window, presented by its root screen, as on a
// phone.
//
// A payment may pay this screen's order while the screen stands (another
// payment screen of the order, the bank's page above it): once any
// payment has ended, the pay button first asks the service for the
// order's state ("safe/order/show-order") and asks a pay record only for
// an order awaiting payment. An order found paid is said so on the pay
// button, which takes no more touches, and no pay record is asked for it
// again.
//
// A screen says what it pays (paidOrder) and what the bank page and the
// result page are told (prepareBankPage, prepareResultPage); it may also
// hear a pay record arrive (payRecordArrived) and a result page open
// (resultPageOpened).
class ZQOrderPayment : public ZQViewController {
public:
    // The UnionPay plug-in's mode for payments: the production network.
    static constexpr const char* kUnionPayMode = "00";
    // The app's return scheme, by which the Alipay client comes back.
    static constexpr const char* kAlipayScheme = "Zentivo";

    explicit ZQOrderPayment(std::string layoutName = {});
    ~ZQOrderPayment() override;

    void viewDidLoad() override;

    // The chosen pay method: "1" Alipay, "2" UnionPay, "3" the bank page;
    // empty until the member chooses. Sent as the pay record's `Type`.
    [[nodiscard]] const std::string& payType() const { return payType_; }
    void setPayType(std::string type) { payType_ = std::move(type); }
    [[nodiscard]] const std::string& tnMode() const { return tnMode_; }
    // The pay record of the last request, kept until the next one.
    [[nodiscard]] const std::shared_ptr<OakOrderPayHttp>& orderPayHttp() const { return orderPayHttp_; }

    // The screen's pay button: while a payment is under way kPaymentWaiting,
    // without a chosen method "请选择支付方式！", else a new pay record
    // (every tap asks for one).
    void payAction();
    // Takes the payment's mark, checks the order and asks for its pay
    // record (its state first when a payment has ended since it was last
    // known); a valid record pays.
    void requestOrderPayData();
    // Runs the channel of `payType`.
    void payMoney();
    void createOrderAndSignToAliPay();
    void payByYinLian();
    void payByZhaoShangYinHang();
    // The UnionPay plug-in's result: "success", "fail" or "cancel".
    void UPPayPluginResult(const std::string& result);
    // Opens the payment result over the screen.
    void payDonePageJump(bool paid);
    // The unsigned Alipay order string of this order and its pay record.
    [[nodiscard]] std::string getOrderInfo() const;
    // The Alipay order of this order and its pay record.
    [[nodiscard]] AlixPayOrder alipayOrder() const;
    // "alipaycallback": the Alipay result handed over by the shell.
    void aliPayFinish(const core::Notification& notification);

    // The texts the payment shows.
    static constexpr const char* kNoPayMethod = "请选择支付方式！";
    static constexpr const char* kNoPayID = "订单支付ID为空";
    static constexpr const char* kBadAmount = "核对价格有误!";
    static constexpr const char* kNoMerchantKey = "未找到支付宝商户密钥，暂不能用支付宝支付";
    static constexpr const char* kUnreadableMerchantKey = "支付宝商户密钥无法读取，暂不能用支付宝支付";
    // A key file refused unread: larger than its bound, no regular file
    // (a folder, a pipe, a device), or one the system would not open.
    static constexpr const char* kOversizedMerchantKey = "支付宝商户密钥文件过大，暂不能用支付宝支付";
    static constexpr const char* kIrregularMerchantKey = "支付宝商户密钥文件不是普通文件，暂不能用支付宝支付";
    static constexpr const char* kUnopenedMerchantKey = "支付宝商户密钥文件无法打开，暂不能用支付宝支付";
    static constexpr const char* kNoMerchantPartner = "未设置支付宝商户号，暂不能用支付宝支付";
    static constexpr const char* kIncompletePayRecord = "支付信息不完整，请重新支付";
    // The pay id's name where a flaw of it is said ("订单支付ID含有双引号，暂不能支付").
    static constexpr const char* kPayIDName = "订单支付ID";
    static constexpr const char* kSigningFailed = "支付宝订单签名失败，请重新支付";
    static constexpr const char* kUnionPayNotStarted = "银联支付未能启动，请重新支付";
    // Said when the pay button is tapped while a payment is under way.
    static constexpr const char* kPaymentWaiting = "上一笔支付尚未完成，请在支付应用中完成或取消";
    // The pay button of an order found paid.
    static constexpr const char* kPaidTitle = "已支付";

    // Whether a payment this app started is under way: a pay screen's
    // request for the order's state or a pay record is in flight, a
    // payment client (Alipay, the UnionPay plug-in) waits on it, or the
    // bank page it opened is in the window.
    [[nodiscard]] static bool aClientWaits();
    // Whether the screen has found its order paid.
    [[nodiscard]] bool orderPaid() const { return orderPaid_; }

    // The amount charged for an insurance price: the price less the
    // insurance's cut of 100, read and subtracted in single precision, to
    // the cent ("%.2f"). None for a price that is no plain decimal number,
    // or an amount not above zero.
    [[nodiscard]] static std::optional<ZQPayAmount> amountLessCut(const core::Value& price);
    // The same for the whole price, read in single precision.
    [[nodiscard]] static std::optional<ZQPayAmount> wholeAmount(const core::Value& price);
    // Whether the text is a plain decimal number: digits with at most one
    // point among or after them, nothing else (no sign, exponent, blank or
    // hexadecimal form).
    [[nodiscard]] static bool isDecimalText(const std::string& text);
    // A value of an answer as text: unset and null are the empty text.
    [[nodiscard]] static std::string textOf(const core::Value& value);

    // The screen's total: "¥" and the amount paid, the text signed; empty
    // while the order has no amount that can be paid.
    [[nodiscard]] std::string totalText() const;

    // What the screen pays: the pay id sent with the pay-record request,
    // and the trade number, amount, subject and body of the Alipay order;
    // no amount when the order's price gives none that can be paid. The
    // order's id is the one whose state is asked after a payment ended.
    struct PaidOrder {
        std::string payID;
        std::string tradeNO;
        std::optional<ZQPayAmount> amount;
        std::string subject;
        std::string body;
        std::string orderID;
    };
    // What the screen pays now, as it chooses it (paidOrder).
    [[nodiscard]] PaidOrder paidOrderNow() const { return paidOrder(); }

protected:
    [[nodiscard]] virtual PaidOrder paidOrder() const = 0;
    // The order's values for the bank page, which hands them to the
    // result page on "pay-success".
    virtual void prepareBankPage(ZQWebViewCtrl& page) const = 0;
    // The order's values for the result page of an Alipay or UnionPay payment.
    virtual void prepareResultPage(ZQPayDoneVC& page) const = 0;
    // A valid pay record has arrived; its channel runs next.
    virtual void payRecordArrived() {}
    // The result page of an Alipay or UnionPay payment has opened over the screen.
    virtual void resultPageOpened(bool /*paid*/) {}
    // The screen's pay button, which says when the order is paid.
    [[nodiscard]] virtual ui::Button* payButton() const = 0;
    // The pay button reads kPaidTitle and takes no more touches.
    void showOrderPaid();

    // The pay method as a number: 0 when unset or not a number.
    [[nodiscard]] long payMethod() const;

private:
    // The merchant's partner id and key for an Alipay payment; false, with
    // the member told why, when either is missing or the key unreadable.
    bool loadMerchant();
    // Whether the pay record carries what the chosen channel needs: the
    // address Alipay notifies, or the UnionPay transaction or bank page.
    [[nodiscard]] bool recordIsComplete() const;
    // The Alipay client answered the order this screen handed it.
    void alipayAnswered(const std::shared_ptr<ZQAlixPayResult>& result);
    void alipayCallback(const core::DictionaryPtr& result);
    // The answer handed to a payment client: it takes over the screen's
    // mark, so that the payment stays under way until the client answers
    // (or drops it), ends the payment for the order screens, then runs
    // `screen` (this screen's own, while it lives).
    template <typename Answer>
    [[nodiscard]] std::function<void(const Answer&)> endingPayment(std::function<void(const Answer&)> screen);
    // Checks the order and sends the pay-record request, under the mark.
    void askPayRecord();
    // A valid pay record: its channel runs while the screen holds the mark
    // and has not found its order paid.
    void payRecordAnswered();
    // The payment under way ends before it started: the mark goes back.
    void giveBackMark();
    // A payment has ended somewhere: the order may be paid now.
    void paymentEnded(const core::Notification& notification);
    // Asks the service for the order's state; an order awaiting payment
    // goes on to its pay record.
    void askOrderState(const std::string& orderID);
    void orderStateAnswered(const ZQOrderShowData& answer);
    // The screen that presents the UnionPay plug-in: the window's root.
    [[nodiscard]] std::weak_ptr<const void> plugInPresenter();
    std::shared_ptr<ZQPayDoneVC> openResultPage(bool paid);

    std::string payType_;
    std::string tnMode_;
    std::shared_ptr<OakOrderPayHttp> orderPayHttp_ = OakOrderPayHttp::create();
    // The payment's mark, from the tap until the payment is handed on or
    // given up.
    ZQPaymentMark::Held mark_;
    // The merchant's key, read when the member pays with Alipay.
    std::unique_ptr<RSADataSigner> signer_;
    // The number of the Alipay order this screen handed the client; 0 when
    // it waits for none.
    std::uint64_t alipayOrder_ = 0;
    core::NotificationCenter::Token alipayObserver_ = 0;
    // The order's state, asked after a payment ended before a pay record.
    std::shared_ptr<ZQOrderShowHttp> orderStateHttp_ = ZQOrderShowHttp::create();
    // A payment has ended since the screen last knew its order's state.
    bool stateMayHaveChanged_ = false;
    bool orderPaid_ = false;
};
