/*
 * Keeps at most one waiting payment and decides which result reaches it. payOrder stores a fresh
 * random id with the order, scheme and callback. The client's side then either answers in place,
 * handing that stored callback the result, or builds a return URL carrying the id, which the app
 * passes to processOrderWithPaymentResult. That method parses the URL, checks its id and scheme
 * against the waiting payment, clears it and delivers the result to the callback given with the
 * URL. Each refusal logs only a reason and returns false.
 */
#include "platform/sdk/AlipayClient.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/sdk/ReturnUrl.h"

#include <cstdio>
#include <random>

namespace sdk {

namespace {

constexpr const char* kPaymentField = "payment";

// An id no caller can guess: the only proof that a result URL comes from
// the payment the app started.
std::string newPaymentId()
{
    // Each of the four draws is printed as eight hex digits, so the id is 32 characters long;
    // chunk holds the eight digits plus the terminating null.
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char chunk[9];
        std::snprintf(chunk, sizeof chunk, "%08x", static_cast<unsigned>(device()));
        id += chunk;
    }
    return id;
}

// Schemes are compared without regard to ASCII case, so a URL with "MyApp" matches a payment
// started with "myapp".
bool sameScheme(const std::string& a, const std::string& b)
{
    return core::text::toLowerAscii(a) == core::text::toLowerAscii(b);
}

} // namespace

void AlipayClient::payOrder(const std::string& orderString, const std::string& scheme, Callback callback)
{
    record("payOrder", {core::Value(orderString), core::Value(scheme)});
    // A waiting payment is overwritten: its callback is dropped uncalled, and URLs carrying its id
    // no longer match.
    pending_ = Pending{newPaymentId(), orderString, scheme, std::move(callback)};
}

bool AlipayClient::processOrderWithPaymentResult(const std::string& url, Callback callback)
{
    record("processOrderWithPaymentResult", {core::Value(url)});
    auto returned = parseReturnURL(url);
    if (!returned) {
        return refuse("not a payment result");
    }
    if (!pending_) {
        return refuse("no payment is waiting");
    }
    // Both the id and the scheme must match, so a URL built for a payment that was later replaced
    // fails here.
    if (returned->paymentId != pending_->id || !sameScheme(returned->scheme, pending_->scheme)) {
        return refuse("not the waiting payment");
    }
    // Cleared before delivery, so the same URL is honoured only once; the stored callback is
    // discarded and the result goes to the callback passed with the URL.
    pending_.reset();
    deliverTo(std::move(callback), returned->result);
    return true;
}

std::string AlipayClient::pendingOrderString() const { return pending_ ? pending_->orderString : std::string(); }

bool AlipayClient::answer(const std::string& resultStatus, const std::string& result, const std::string& memo)
{
    if (!pending_) {
        return false;
    }
    // Moved out before reset, because reset destroys the Pending that holds the callback.
    Callback callback = std::move(pending_->callback);
    pending_.reset();
    deliverTo(std::move(callback), makeResult(resultStatus, result, memo));
    return true;
}

std::string AlipayClient::returnURL(const std::string& resultStatus, const std::string& result,
                                    const std::string& memo) const
{
    if (!pending_) {
        return {};
    }
    return buildReturnURL(pending_->scheme, pending_->id, makeResult(resultStatus, result, memo));
}

std::string AlipayClient::buildReturnURL(const std::string& scheme, const std::string& paymentId,
                                         const core::DictionaryPtr& result)
{
    auto fields = core::makeDictionary({{kPaymentField, core::Value(paymentId)}});
    // The payment id and the result's fields share one dictionary; parseReturnURL takes the id
    // back out.
    for (const auto& [key, value] : *result) {
        fields->set(key, value);
    }
    return ReturnUrl::build(scheme, kResultHost, fields);
}

std::optional<AlipayClient::ReturnedResult> AlipayClient::parseReturnURL(const std::string& url)
{
    auto pieces = ReturnUrl::parse(url);
    // The host must equal kResultHost exactly; unlike the scheme check, this comparison is
    // case-sensitive.
    if (!pieces || pieces->host != kResultHost) {
        return std::nullopt;
    }
    const core::Value id = pieces->fields->get(kPaymentField);
    if (!id.isText() || id.text().empty()) {
        return std::nullopt;
    }
    // Removed so the result handed to the callback holds only the result fields, not the id.
    pieces->fields->remove(kPaymentField);
    return ReturnedResult{pieces->scheme, id.text(), pieces->fields};
}

core::DictionaryPtr AlipayClient::makeResult(const std::string& resultStatus, const std::string& result,
                                             const std::string& memo)
{
    return core::makeDictionary({
        {"resultStatus", core::Value(resultStatus)},
        {"result", core::Value(result)},
        {"memo", core::Value(memo)},
    });
}

bool AlipayClient::refuse(const std::string& reason)
{
    // The URL itself may carry signed data: only the reason is logged.
    core::Log::line("Alipay: refused a result URL: " + reason);
    return false;
}

} // namespace sdk
