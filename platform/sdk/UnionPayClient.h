#pragma once

#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// Stand-in for the UnionPay payment plug-in. The plug-in shows itself over
// the presenting screen, held weakly: when that screen is gone the result
// goes nowhere. Results are "success", "fail" and "cancel".
class UnionPayClient : public StandIn, public SharedInstance<UnionPayClient> {
public:
    using ResultReceiver = std::function<void(const std::string& result)>;
    using Presenter = std::weak_ptr<const void>;

    // Starts a payment; mode "00" is the production network, "01" the test
    // one. False (nothing shown) without a transaction number, with another
    // mode, or without a live presenting screen.
    [[nodiscard]] bool startPay(const std::string& transactionNumber, const std::string& mode, Presenter presenter,
                                ResultReceiver receiver);

    // The plug-in's side, for tests and the terminal.
    [[nodiscard]] bool hasPendingPayment() const { return pending_.has_value(); }
    [[nodiscard]] std::string pendingTransactionNumber() const;
    // Ends the waiting payment with `result`. False when none waits.
    bool answer(const std::string& result);

    // Runs the task once the plug-in is gone from the front: at once when no
    // payment waits, else on the main run loop after the waiting payment's
    // result. What the app would put in front of the plug-in waits so.
    void afterPayment(std::function<void()> task);
    // The tasks waiting for the plug-in to go.
    [[nodiscard]] std::size_t waitingForPayment() const { return pending_ ? pending_->after.size() : 0; }

private:
    struct Pending {
        std::string transactionNumber;
        Presenter presenter;
        ResultReceiver receiver;
        std::vector<std::function<void()>> after;
    };

    std::optional<Pending> pending_;
};

} // namespace sdk
