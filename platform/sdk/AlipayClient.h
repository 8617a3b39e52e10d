#pragma once

#include "platform/core/Value.h"
#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"

#include <functional>
#include <optional>
#include <string>

namespace sdk {

// Stand-in for the Alipay client library. A result is a dictionary with
// "resultStatus" ("9000" means paid), "result" and "memo".
//
// It knows the payment the app started and still waits for. The answer
// comes either in place (answer(), to payOrder's callback) or as a result
// URL "<scheme>://safepay/?..." that the app hands to
// processOrderWithPaymentResult(); such a URL is honoured once, and only
// when it carries the waiting payment's id, which no other caller knows.
class AlipayClient : public StandIn, public SharedInstance<AlipayClient> {
public:
    using Callback = std::function<void(const core::DictionaryPtr& result)>;

    static constexpr const char* kResultHost = "safepay";

    // Pays a signed order string; `scheme` is the app's return scheme. A
    // payment started while another waits replaces it.
    void payOrder(const std::string& orderString, const std::string& scheme, Callback callback);
    // The app received a result URL. True when it is honoured: the result
    // goes to `callback` on the main run loop and the payment no longer
    // waits. Anything else is refused (false, and a log line).
    [[nodiscard]] bool processOrderWithPaymentResult(const std::string& url, Callback callback);

    // The client's side, for tests and the terminal.
    [[nodiscard]] bool hasPendingPayment() const { return pending_.has_value(); }
    [[nodiscard]] std::string pendingOrderString() const;
    // The client finishes the waiting payment in place. False when none waits.
    bool answer(const std::string& resultStatus, const std::string& result = "", const std::string& memo = "");
    // The URL by which the client returns to the app with a result for the
    // waiting payment; empty when none waits.
    [[nodiscard]] std::string returnURL(const std::string& resultStatus, const std::string& result = "",
                                        const std::string& memo = "") const;

    // The return URL's form, built and read here only.
    struct ReturnedResult {
        std::string scheme;
        std::string paymentId;
        core::DictionaryPtr result;
    };
    [[nodiscard]] static std::string buildReturnURL(const std::string& scheme, const std::string& paymentId,
                                                    const core::DictionaryPtr& result);
    [[nodiscard]] static std::optional<ReturnedResult> parseReturnURL(const std::string& url);
    [[nodiscard]] static core::DictionaryPtr makeResult(const std::string& resultStatus, const std::string& result,
                                                        const std::string& memo);

private:
    struct Pending {
        std::string id;
        std::string orderString;
        std::string scheme;
        Callback callback;
    };

    [[nodiscard]] bool refuse(const std::string& reason);

    std::optional<Pending> pending_;
};

} // namespace sdk
