#pragma once

#include "app/CommandOutcome.h"

#include <map>
#include <string>

// The outside world's side of the vendor stand-ins, as the terminal plays
// it: the payment client's answer, a sharing client's answer, a push and
// a call-back URL, each reaching the app as it would on a phone (the
// clients return to the app through their call-back URLs). Each returns
// what happened, in a line for the person; an answer nothing waits for is
// an error.
class StandInAnswers {
public:
    // What the app keeps back while the UnionPay plug-in is in front.
    static constexpr const char* kHeldByPlugIn = "the app will show it once the payment plug-in (UnionPay) is answered";

    // result: success, fail or cancel.
    [[nodiscard]] CommandOutcome pay(const std::string& result);
    // client: wechat, weibo, qq, or empty for the one whose share waits.
    [[nodiscard]] CommandOutcome share(const std::string& result, const std::string& client);
    [[nodiscard]] CommandOutcome push(const std::string& json);
    // The push road's other side: "token" or "token-error", the phone's
    // answer to the app's registration; "bind" or "unbind", the push
    // service's answers.
    [[nodiscard]] CommandOutcome pushRoad(const std::string& answer);
    [[nodiscard]] CommandOutcome open(const std::string& url, const std::string& sourceApplication);
    // What of the outside world waits for the person, one line each with
    // the commands that answer it ("the payment app is waiting: pay
    // success | fail | cancel"); "" when nothing waits.
    [[nodiscard]] std::string waiting() const;

private:
    // Shares sent to the client (by name) that no answer has gone to yet.
    [[nodiscard]] std::size_t waitingAt(const std::string& client) const;
    [[nodiscard]] std::string waitingClients() const;

    // Shares answered so far, by client name.
    std::map<std::string, std::size_t> answered_;
};
