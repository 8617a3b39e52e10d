/*
 * Allows one composer on screen at a time. present stores the body, recipients and callback and
 * marks the composer shown; finish clears the flag and hands the stored callback the person's
 * result.
 */
#include "platform/sdk/MessageComposer.h"

#include <utility>

namespace sdk {

bool MessageComposer::canSendText()
{
    record("canSendText");
    return canSend_;
}

bool MessageComposer::present(const std::string& body, const std::vector<std::string>& recipients,
                              ResultCallback callback)
{
    auto list = core::makeList();
    for (const auto& recipient : recipients) {
        list->append(core::Value(recipient));
    }
    // The call is recorded even when presenting is refused, so tests see the attempt; the
    // recipients are recorded as a single list value.
    record("present", {core::Value(body), core::Value(list)});
    if (!canSend_ || presented_) {
        return false;
    }
    body_ = body;
    recipients_ = recipients;
    callback_ = std::move(callback);
    presented_ = true;
    return true;
}

bool MessageComposer::finish(Result result)
{
    if (!presented_) {
        return false;
    }
    presented_ = false;
    // exchange empties callback_ as the callback is handed on, so the next present starts with no
    // leftover callback.
    deliverTo(std::exchange(callback_, nullptr), result);
    return true;
}

} // namespace sdk
