// Hostile payments: an order and its pay record as the service sends them,
// handed to a payment screen as its opener hands them, which chooses the
// price, cut, pay id and amount it charges (its own paidOrder()) and the
// Alipay order it signs, and the payment clients' results as they come
// back. The first byte's remainder by four picks the screen:
//   0 the insurance order's 确认订单 (ZQOrderSureVC): its Price less the
//     cut of 100
//   1 the membership's 确认订单 (ZQPayActivityVC), no offer answered: its
//     whole Price
//   2 the mall order's 支付 (ZQOrderConfirmVC) of a product: its OakPrice,
//     read exactly
//   3 the mall order's 支付 of an order just made (creat-oak-shop-order):
//     its Price, read exactly
// and the rest holds four lines: the order's answer, the pay record's
// answer ("safe/order/go"), the URL by which Alipay returns with its
// result, and the UnionPay plug-in's result.
//
// What is charged is read from the order's answer apart from the screen:
// the screen's trade number is the order's pay id, and its amount, shown
// as its total, the price's value (less the cut) to the cent. What would
// be signed must be what is shown: an order the screen signs is read back
// by a reader that honours the quotes and by one that splits on "&"
// first, and both must find exactly the client's pairs, in order, each
// with its value as given (no value adds or changes a pair); its total_fee
// is the amount shown, two decimals; its out_trade_no the order's pay id.
// An order refused names a value that holds what it is refused for. An
// Alipay result counts as paid for the code 9000 alone, and its texts come
// back through the return URL as they went; the UnionPay plug-in hands
// back its result as it is.

#include "api/endpoints/OakOrderPayHttp.h"
#include "api/endpoints/OrderGenerateHttp.h"
#include "api/endpoints/ZQOrderShowHttp.h"
#include "fuzz/FuzzerDictionary.h"
#include "fuzz/QuietStage.h"
#include "order/AlixPayOrder.h"
#include "order/ZQAlipayOrderText.h"
#include "order/ZQOrderConfirmVC.h"
#include "order/ZQOrderPayment.h"
#include "order/ZQOrderSureVC.h"
#include "order/ZQPayActivityVC.h"
#include "order/ZQPayAmount.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "shell/ZQAlixPayResult.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr const char* kPartner = "2088000000000001";
constexpr const char* kSeller = "pay@example.cn";
constexpr const char* kReturnURL = "zentivo://safepay";
// The cut of 100 that 确认订单 takes from an insurance order's price.
constexpr float kCut = 100.0F;
// A signature as the signer writes it: Base64, percent-escaped.
constexpr const char* kSignature = "c2lnbmVk%2Bc2ln%2Fbg%3D%3D";

// The keys of a signed order, in the order the client reads them.
constexpr std::array<std::string_view, 15> kSignedKeys = {
    "partner",        "seller_id",    "out_trade_no", "subject",  "body",     "total_fee", "notify_url", "service",
    "_input_charset", "payment_type", "return_url",   "it_b_pay", "show_url", "sign",      "sign_type"};

using Pairs = std::vector<std::pair<std::string, std::string>>;

void check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

std::vector<std::string_view> linesOf(std::string_view text, std::size_t count)
{
    std::vector<std::string_view> lines;
    while (lines.size() + 1 < count) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) {
            break;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    lines.push_back(text);
    lines.resize(count);
    return lines;
}

// The "data" of an answer as the service sends it; unset when it has none.
core::Value dataOf(std::string_view body)
{
    const auto answer = core::parseJson(std::string(body));
    if (!answer || !answer->isDictionary()) {
        return {};
    }
    return answer->dictionary()->get("data");
}

std::string textOf(const core::Value& value) { return ZQOrderPayment::textOf(value); }

// What the chosen screen must charge, read from its order's answer apart
// from the screen (through the answer's classes, as the app reads an
// answer): its trade, the price it is charged from, the cut taken from it,
// and whether the price is read exactly (to the cent, as given).
struct Owed {
    std::string tradeNO;
    std::string subject;
    std::string body;
    std::string price;
    float cut = 0;
    bool exact = false;
};

Owed owedFor(unsigned screen, const core::Value& data)
{
    if (screen == 3) {
        const auto made = OrderGenerate::create();
        made->setModelFromValue(data);
        return {textOf(made->UnitePayID()),
                textOf(made->Title()),
                textOf(made->PropertyName()),
                textOf(made->Price()),
                0,
                true};
    }
    const auto order = ZQOrderShowData::create();
    order->setModelFromValue(data);
    if (screen == 2) {
        auto product = order->OakProduct();
        product = product ? product : OakProductData::create();
        return {textOf(order->UnitePayID()),
                textOf(product->Name()),
                textOf(product->PropertyName()),
                textOf(order->OakPrice()),
                0,
                true};
    }
    return {textOf(order->UnitePayID()), textOf(order->InsurancerName()), textOf(order->InsuranceCompany()),
            textOf(order->Price()),      screen == 0 ? kCut : 0.0F,       false};
}

// The chosen screen, opened on the order's answer as its opener opens it:
// the order detail opens 确认订单 (its price less the cut) and the
// membership's 确认订单 (no offer answered: the whole price); a mall order
// opens 支付 with its answer, a product just bought with the order made.
std::shared_ptr<ZQOrderPayment> screenFor(unsigned screen, const core::Value& data)
{
    constexpr const char* kOrderID = "fuzz-order";
    if (screen == 3) {
        const auto made = OrderGenerate::create();
        made->setModelFromValue(data);
        auto payment = std::make_shared<ZQOrderConfirmVC>();
        payment->setOrderBOOL(false);
        payment->setOrderInfo(made);
        payment->setUnite_pay_id(made->UnitePayID().text());
        return payment;
    }
    const auto order = ZQOrderShowData::create();
    order->setModelFromValue(data);
    if (screen == 2) {
        auto payment = std::make_shared<ZQOrderConfirmVC>();
        payment->setUnite_pay_id(order->UnitePayID().text());
        payment->setOrderID(kOrderID);
        payment->setOrderBOOL(true);
        payment->setData(order);
        return payment;
    }
    if (screen == 1) {
        auto payment = std::make_shared<ZQPayActivityVC>();
        payment->setData(order);
        payment->setSafeOrderID(kOrderID);
        return payment;
    }
    auto payment = std::make_shared<ZQOrderSureVC>();
    payment->setData(order);
    payment->setSafeOrderID(kOrderID);
    return payment;
}

bool isPlainDecimal(std::string_view text)
{
    std::size_t digits = 0;
    std::size_t points = 0;
    for (const char c : text) {
        digits += c >= '0' && c <= '9' ? 1 : 0;
        points += c == '.' ? 1 : 0;
    }
    return digits > 0 && points <= 1 && digits + points == text.size();
}

// An amount as the client takes it: whole yuan without leading zeros, a
// point and two decimals.
bool isTwoDecimals(std::string_view text)
{
    const auto point = text.find('.');
    if (point == std::string_view::npos || point == 0 || text.size() - point != 3 || (point > 1 && text[0] == '0')) {
        return false;
    }
    return isPlainDecimal(text);
}

// The amount an exact price names, with two decimals: none unless it is
// digits with at most two decimals, above zero, and within 2^63 - 1 cents.
std::optional<std::string> exactAmount(std::string_view price)
{
    const auto point = price.find('.');
    const std::string_view whole = price.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : price.substr(point + 1);
    if (!isPlainDecimal(price) || whole.empty() || (point != std::string_view::npos && decimals.empty()) ||
        decimals.size() > 2) {
        return std::nullopt;
    }
    std::string cents = std::string(whole) + std::string(decimals) + std::string(2 - decimals.size(), '0');
    cents.erase(0, cents.find_first_not_of('0'));
    const std::string most = "9223372036854775807";
    if (cents.empty() || cents.size() > most.size() || (cents.size() == most.size() && cents > most)) {
        return std::nullopt;
    }
    cents.insert(0, std::string(cents.size() < 3 ? 3 - cents.size() : 0, '0'));
    return cents.substr(0, cents.size() - 2) + "." + cents.substr(cents.size() - 2);
}

// The screen charges the order's pay id, and the amount it shows.
void checkCharged(const ZQOrderPayment& screen, const ZQOrderPayment::PaidOrder& paid, const Owed& owed)
{
    check(paid.tradeNO == owed.tradeNO);
    check(screen.totalText() == (paid.amount ? "¥" + paid.amount->text() : std::string()));
    // An exact price with a third decimal after its two is no amount to
    // the cent, whatever it would round to.
    if (owed.exact && isTwoDecimals(owed.price)) {
        check(!ZQPayAmount::read(owed.price + "5"));
    }
    const auto& amount = paid.amount;
    if (!amount) {
        return;
    }
    const std::string text = amount->text();
    check(isTwoDecimals(text));
    const auto again = ZQPayAmount::read(text);
    check(again && again->cents() == amount->cents());
    if (owed.exact) {
        check(exactAmount(owed.price) == text);
        return;
    }
    // Read and subtracted in single precision, then rounded to the cent.
    check(isPlainDecimal(owed.price));
    const long double price = std::strtold(owed.price.c_str(), nullptr);
    const long double due = price - owed.cut;
    const long double slack = 0.005L + (std::fabs(price) + std::fabs(due)) * std::ldexp(1.0L, -23) + 1e-9L;
    check(std::fabs(static_cast<long double>(amount->cents()) / 100 - due) <= slack);
}

// The pairs of a signed order read by a reader that honours the quotes:
// key="value" joined by "&"; none when the text is not wholly that.
std::optional<Pairs> quotedPairs(std::string_view text)
{
    Pairs pairs;
    std::size_t at = 0;
    for (;;) {
        const auto equals = text.find('=', at);
        if (equals == std::string_view::npos || equals + 1 == text.size() || text[equals + 1] != '"') {
            return std::nullopt;
        }
        const auto close = text.find('"', equals + 2);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        pairs.emplace_back(text.substr(at, equals - at), text.substr(equals + 2, close - equals - 2));
        at = close + 1;
        if (at == text.size()) {
            return pairs;
        }
        if (text[at] != '&') {
            return std::nullopt;
        }
        ++at;
    }
}

// The same read by a reader that splits on "&" first, then each piece at
// its first "=", and takes the quotes off a value.
Pairs splitPairs(std::string_view text)
{
    Pairs pairs;
    for (;;) {
        const auto end = text.find('&');
        const std::string_view piece = text.substr(0, end);
        const auto equals = piece.find('=');
        std::string_view value = equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        pairs.emplace_back(piece.substr(0, equals), value);
        if (end == std::string_view::npos) {
            return pairs;
        }
        text.remove_prefix(end + 1);
    }
}

// The length of the well-formed UTF-8 character at the text's start
// (no overlong form, surrogate or code point past U+10FFFF); 0 for none.
std::size_t characterLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const unsigned char second = byte(1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return length;
}

enum class Fault { None, NotUtf8, Control, Splitting };

// What keeps a value from standing between the quotes of an order as it
// is: bytes that are no UTF-8, a control character (C0, DEL or C1), or a
// quote, "&" or "=".
Fault faultOf(std::string_view value)
{
    Fault found = Fault::None;
    while (!value.empty()) {
        const std::size_t length = characterLength(value);
        if (length == 0) {
            return Fault::NotUtf8;
        }
        const auto lead = static_cast<unsigned char>(value[0]);
        const auto second = length > 1 ? static_cast<unsigned char>(value[1]) : 0;
        if (lead < 0x20 || lead == 0x7F || (lead == 0xC2 && second < 0xA0)) {
            found = Fault::Control;
        } else if (found == Fault::None && (lead == '"' || lead == '&' || lead == '=')) {
            found = Fault::Splitting;
        }
        value.remove_prefix(length);
    }
    return found;
}

void checkRefusal(const AlixPayOrder::Refusal& refused, const Pairs& given)
{
    const std::string* value = nullptr;
    for (const auto& [key, text] : given) {
        if (key == refused.key) {
            value = &text;
        }
    }
    check(value != nullptr);
    using Flaw = AlixPayOrder::Flaw;
    switch (refused.flaw) {
    case Flaw::Quote: check(value->find('"') != std::string::npos); return;
    case Flaw::Ampersand: check(value->find('&') != std::string::npos); return;
    case Flaw::Equals: check(value->find('=') != std::string::npos); return;
    case Flaw::NotUtf8: check(faultOf(*value) == Fault::NotUtf8); return;
    // The app may count more characters as controls than these (a line or
    // paragraph separator): none of them is ASCII.
    case Flaw::Control:
        check(faultOf(*value) == Fault::Control ||
              !std::all_of(value->begin(), value->end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
        return;
    case Flaw::Blank: check(refused.key == "out_trade_no" || refused.key == "subject" || refused.key == "body"); return;
    case Flaw::None: return;
    }
}

// The Alipay order the screen would sign with the pay record's notify
// URL, read back as the client reads it.
void checkSignedOrder(const ZQOrderPayment& screen, const ZQOrderPayment::PaidOrder& paid, const Owed& owed,
                      const std::string& notifyURL)
{
    // No amount that can be paid: the payment asks for no pay record.
    if (!paid.amount) {
        return;
    }
    const AlixPayOrder order = screen.alipayOrder();
    const Pairs given = {{"partner", kPartner},
                         {"seller_id", kSeller},
                         {"out_trade_no", owed.tradeNO},
                         {"subject", owed.subject},
                         {"body", owed.body},
                         {"total_fee", paid.amount->text()},
                         {"notify_url", notifyURL},
                         {"service", "mobile.securitypay.pay"},
                         {"_input_charset", "utf-8"},
                         {"payment_type", "1"},
                         {"return_url", kReturnURL},
                         {"it_b_pay", "1d"},
                         {"show_url", kReturnURL},
                         {"sign", kSignature},
                         {"sign_type", "RSA"}};
    if (const auto refused = order.refusal(); refused.flaw != AlixPayOrder::Flaw::None) {
        checkRefusal(refused, given);
        return;
    }
    for (const auto& [key, value] : given) {
        check(faultOf(value) == Fault::None);
    }
    const std::string signedText = ZQAlipayOrderText::signedOrder(order.description(), kSignature);
    const auto quoted = quotedPairs(signedText);
    check(quoted.has_value() && *quoted == given);
    check(splitPairs(signedText) == given);
    for (std::size_t i = 0; i < kSignedKeys.size(); ++i) {
        check(given[i].first == kSignedKeys[i]);
    }
}

// The result codes the Alipay client documents, and whether each says paid.
struct ResultCode {
    std::string_view code;
    bool paid;
};
constexpr std::array<ResultCode, 7> kResultCodes = {{{"9000", true},
                                                     {"8000", false},
                                                     {"4000", false},
                                                     {"5000", false},
                                                     {"6001", false},
                                                     {"6002", false},
                                                     {"6004", false}}};

// Paid only for the code 9000 itself, as a text or a whole number: any
// text but a documented code, itself, says nothing paid.
bool saysPaid(const core::Dictionary& result)
{
    const core::Value status = result.get("resultStatus");
    if (status.kind() == core::Value::Kind::Integer) {
        return status.integer() == 9000;
    }
    const std::string text = status.isText() ? status.text() : std::string();
    const auto* known = std::find_if(kResultCodes.begin(), kResultCodes.end(),
                                     [&text](const ResultCode& code) { return code.code == text; });
    return known != kResultCodes.end() && known->paid;
}

// The code that came, with a blank before or after it, is another text,
// whatever code it holds: read as a result's code, it says paid as
// saysPaid does.
void checkBlankedCode(const std::string& code)
{
    for (const std::string& blanked : {" " + code, code + " "}) {
        const auto result = core::makeDictionary({{"resultStatus", core::Value(blanked)}});
        check(ZQAlixPayResult::fromResult(core::Value(result))->isPaid() == saysPaid(*result));
    }
}

std::string textField(const core::Dictionary& result, const std::string& name)
{
    const core::Value value = result.get(name);
    return value.isText() ? value.text() : std::string();
}

void checkAlipayResult(const std::string& url)
{
    const auto returned = sdk::AlipayClient::parseReturnURL(url);
    if (!returned) {
        return;
    }
    const auto& result = *returned->result;
    check(ZQAlixPayResult::fromResult(core::Value(returned->result))->isPaid() == saysPaid(result));
    // Its texts come back as they went.
    const std::string status = textField(result, "resultStatus");
    checkBlankedCode(status);
    const std::string text = textField(result, "result");
    const std::string memo = textField(result, "memo");
    const auto again = sdk::AlipayClient::parseReturnURL(sdk::AlipayClient::buildReturnURL(
        returned->scheme, returned->paymentId, sdk::AlipayClient::makeResult(status, text, memo)));
    check(again.has_value() && again->paymentId == returned->paymentId);
    check(textField(*again->result, "resultStatus") == status && textField(*again->result, "result") == text &&
          textField(*again->result, "memo") == memo);
}

void checkUnionPayResult(const std::string& transaction, const std::string& result)
{
    const auto presenter = std::make_shared<int>(0);
    std::optional<std::string> received;
    const bool started =
        sdk::UnionPayClient::shared()->startPay(transaction, ZQOrderPayment::kUnionPayMode, presenter,
                                                [&received](const std::string& answer) { received = answer; });
    check(started == !transaction.empty());
    if (!started) {
        return;
    }
    check(sdk::UnionPayClient::shared()->pendingTransactionNumber() == transaction);
    check(sdk::UnionPayClient::shared()->answer(result));
    core::RunLoop::main().runUntilIdle();
    check(received == result);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::FuzzerDictionary::useOwn(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    fuzz::QuietStage stage;
    auto& settings = core::Settings::current();
    settings.alipayPartner = kPartner;
    settings.alipaySeller = kSeller;
    settings.alipayReturnURL = kReturnURL;
    const unsigned screen = bytes[0] % 4;
    const auto lines = linesOf(std::string_view(reinterpret_cast<const char*>(bytes + 1), size - 1), 4);
    const core::Value data = dataOf(lines[0]);
    const Owed owed = owedFor(screen, data);
    const auto payment = screenFor(screen, data);
    const auto paid = payment->paidOrderNow();
    checkCharged(*payment, paid, owed);
    const auto record = OakOrderPay::create();
    record->setModelFromValue(dataOf(lines[1]));
    payment->orderPayHttp()->setResultModel(record);
    checkSignedOrder(*payment, paid, owed, textOf(record->NotifyUrl()));
    checkAlipayResult(std::string(lines[2]));
    checkUnionPayResult(textOf(record->CorePayData()), std::string(lines[3]));
    return 0;
}
