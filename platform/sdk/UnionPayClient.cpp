/*
 * Keeps at most one waiting payment: startPay() fills it, answer() empties it and hands the result
 * on, and tasks queued meanwhile by afterPayment() follow that result on the main run loop.
 */
#include "platform/sdk/UnionPayClient.h"

#include "platform/core/Owner.h"

namespace sdk {

bool UnionPayClient::startPay(const std::string& transactionNumber, const std::string& mode, Presenter presenter,
                              ResultReceiver receiver)
{
    const bool presented = !presenter.expired();
    record("startPay", {core::Value(transactionNumber), core::Value(mode), core::Value(presented)});
    if (transactionNumber.empty() || (mode != "00" && mode != "01") || !presented) {
        return false;
    }
    // A second valid start replaces the waiting one, whose receiver and queued tasks are dropped
    // unrun.
    pending_ = Pending{transactionNumber, std::move(presenter), std::move(receiver), {}};
    return true;
}

std::string UnionPayClient::pendingTransactionNumber() const
{
    return pending_ ? pending_->transactionNumber : std::string();
}

bool UnionPayClient::answer(const std::string& result)
{
    if (!pending_) {
        return false;
    }
    // Moved out and cleared at once, so a second answer() returns false and a new startPay() may
    // begin before the result arrives.
    Pending ended = std::move(*pending_);
    pending_.reset();
    deliver(core::whileAlive(ended.presenter, [receiver = std::move(ended.receiver), result] {
        if (receiver) {
            receiver(result);
        }
    }));
    for (auto& task : ended.after) {
        deliver(std::move(task));
    }
    return true;
}

void UnionPayClient::afterPayment(std::function<void()> task)
{
    if (!task) {
        return;
    }
    if (!pending_) {
        task();
        return;
    }
    pending_->after.push_back(std::move(task));
}

} // namespace sdk
