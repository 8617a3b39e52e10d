#pragma once

#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"

#include <functional>
#include <string>
#include <vector>

namespace sdk {

// Stand-in for the text-message composer. The app fills in a body and
// recipients and presents it; the person cancels, sends, or the send fails.
class MessageComposer : public StandIn, public SharedInstance<MessageComposer> {
public:
    enum class Result { Cancelled, Sent, Failed };
    using ResultCallback = std::function<void(Result result)>;

    [[nodiscard]] bool canSendText();
    // False (nothing shown) when the phone cannot send texts or a composer
    // is already showing.
    [[nodiscard]] bool present(const std::string& body, const std::vector<std::string>& recipients,
                               ResultCallback callback);

    // The phone's side, for tests and the terminal.
    void setCanSendText(bool can) { canSend_ = can; }
    [[nodiscard]] bool isPresented() const { return presented_; }
    [[nodiscard]] const std::string& body() const { return body_; }
    [[nodiscard]] const std::vector<std::string>& recipients() const { return recipients_; }
    // The person finishes the composer; false when none is showing.
    bool finish(Result result);

private:
    bool canSend_ = true;
    std::string body_;
    std::vector<std::string> recipients_;
    ResultCallback callback_;
    bool presented_ = false;
};

} // namespace sdk
