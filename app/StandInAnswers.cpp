/*
 * Plays the outside world for the app: it answers a pending payment or share, plays the push
 * registration and bind steps, delivers a push payload, or hands over any URL, and reports each as
 * a CommandOutcome. Payment and share answers reach the app as call-back URLs through handOver,
 * which compares the alerts, the plug-in client's held payments and the app's log from before and
 * after to say what the app did. A share waits while the client's recorded send calls outnumber
 * the count answered_ kept at its last answer.
 */
#include "app/StandInAnswers.h"

#include "app/PaymentNotice.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/QQClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/sdk/WeiboClient.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

namespace {

// Source application given with the payment client's call-back URL.
constexpr const char* kAlipayApp = "com.alipay.iphoneclient";
// What the phone and the push service give the app at the terminal.
const core::Data kDeviceToken{0x7a, 0x65, 0x6e, 0x74, 0x69, 0x76, 0x6f, 0x2d, 0x74, 0x65, 0x72,
                              0x6d, 0x69, 0x6e, 0x61, 0x6c, 0x2d, 0x64, 0x65, 0x76, 0x69, 0x63,
                              0x65, 0x2d, 0x74, 0x6f, 0x6b, 0x65, 0x6e, 0x2d, 0x30, 0x31};
constexpr const char* kNoToken = "remote notifications are not available here";
// Fixed ids that pushRoad("bind") hands to the push client's pending bind.
constexpr const char* kPushUser = "terminal-push-user";
constexpr const char* kPushChannel = "terminal-push-channel";

// One sharing client: how many shares the app sent it, and the URL by
// which it returns to the app with a result.
struct ShareClient {
    const char* name;
    const char* sourceApplication;
    std::size_t (*sent)();
    // Builds the call-back URL carrying the result; share treats an empty URL as the app never
    // having registered with the client.
    std::string (*returnURL)(const std::string& result);
};

// Success maps to the client's own code, cancel to -2 and any other word to -1; the two mappers
// below keep this shape with their own numbers.
int wechatCode(const std::string& result)
{
    if (result == "success") {
        return sdk::WeChatClient::kShared;
    }
    return result == "cancel" ? -2 : -1;
}

int weiboStatus(const std::string& result)
{
    if (result == "success") {
        return sdk::WeiboClient::kShared;
    }
    return result == "cancel" ? -1 : -2;
}

int qqCode(const std::string& result)
{
    if (result == "success") {
        return sdk::QQClient::kSent;
    }
    return result == "cancel" ? -4 : -1;
}

// This order sets the order in which waiting() and waitingClients() list clients; a sent counter
// sums every kind of send call, so one text and two media shares to the first client count 3.
const std::array kShareClients{
    ShareClient{"wechat", "com.tencent.xin",
                [] {
                    const auto& calls = sdk::WeChatClient::shared()->calls();
                    return calls.count("sendText") + calls.count("sendMedia");
                },
                [](const std::string& result) { return sdk::WeChatClient::shared()->returnURL(wechatCode(result)); }},
    ShareClient{"weibo", "com.sina.weibo", [] { return sdk::WeiboClient::shared()->calls().count("sendShare"); },
                [](const std::string& result) {
                    return sdk::WeiboClient::shared()->returnURL({weiboStatus(result), "terminal-token", "1000000001"});
                }},
    ShareClient{"qq", "com.tencent.mqq",
                [] {
                    const auto& calls = sdk::QQClient::shared()->calls();
                    return calls.count("sendTextToQQ") + calls.count("sendNewsToQZone");
                },
                [](const std::string& result) { return sdk::QQClient::shared()->returnURL(qqCode(result)); }},
};

const ShareClient* shareClient(const std::string& name)
{
    for (const auto& client : kShareClients) {
        if (name == client.name) {
            return &client;
        }
    }
    return nullptr;
}

std::string alipayStatus(const std::string& result)
{
    if (result == "success") {
        return "9000";
    }
    return result == "cancel" ? "6001" : "4000";
}

// The message of the alert the key window shows, or "".
std::string shownAlert()
{
    const auto* window = ui::Application::shared().keyWindow();
    const auto* alert = window ? window->currentAlert() : nullptr;
    return alert ? alert->message() : std::string();
}

// The alerts the key window shows or keeps waiting in line.
std::vector<const ui::Alert*> alertsInLine()
{
    // Only new entries are read in handOver; the earlier snapshot's pointers are only compared.
    std::vector<const ui::Alert*> alerts;
    if (const auto* window = ui::Application::shared().keyWindow()) {
        for (const auto& alert : window->alerts()) {
            alerts.push_back(alert.get());
        }
    }
    return alerts;
}

// What the app did with a URL from another app, in words: took it, showed
// a result (and answered no, as it does for QQ and the browser), or
// refused it, with the reason its log gave.
CommandOutcome handOver(const std::string& url, const std::string& sourceApplication, const std::string& what)
{
    // The app's own lines, not those of the transfer thread meanwhile.
    std::string lastLogged;
    // For the rest of handOver, keeps the last log line written on this thread; lines from other
    // threads, such as a transfer running meanwhile, are ignored.
    const core::Log::Listener listening([&lastLogged, here = std::this_thread::get_id()](const std::string& line) {
        if (std::this_thread::get_id() == here) {
            lastLogged = line;
        }
    });
    // Taken before the hand-over so the checks below credit this URL only with a change it caused,
    // not with an alert or held payment already there.
    const std::string alertBefore = shownAlert();
    const auto inLineBefore = alertsInLine();
    const std::size_t heldBefore = sdk::UnionPayClient::shared()->waitingForPayment();
    // The first check that holds wins, in this order: taken, held by the plug-in, a new front
    // alert, a new queued alert, else refused; each outcome is ok, since a refusal is an answer
    // too.
    if (ui::Application::shared().handleIncomingURL(url, sourceApplication)) {
        return {true, what + ": the app took it"};
    }
    if (sdk::UnionPayClient::shared()->waitingForPayment() > heldBefore) {
        return {true, what + ": " + StandInAnswers::kHeldByPlugIn};
    }
    if (const std::string shown = shownAlert(); !shown.empty() && shown != alertBefore) {
        return {true, what + ": the app showed \"" + shown + "\""};
    }
    // A result the app shows behind an alert already open waits in line.
    const auto inLine = alertsInLine();
    // Pointer identity picks out an alert this hand-over queued; only the first new one is
    // reported.
    for (const auto* alert : inLine) {
        if (std::find(inLineBefore.begin(), inLineBefore.end(), alert) == inLineBefore.end()) {
            return {true, what + ": the app will show \"" + alert->message() + "\" once \"" + alertBefore +
                              "\" is answered (it waits behind it)"};
        }
    }
    return {true, what + ": the app refused it" + (lastLogged.empty() ? "" : " (its log: " + lastLogged + ")")};
}

// The value of the key in a signed order string (key="value"&...), or "".
std::string orderValue(const std::string& orderString, const std::string& key)
{
    // Example: key out_trade_no in a="1"&out_trade_no="42" is found after '&' and yields 42. A
    // match must start the string or follow '&', and a value with no closing quote gives "".
    const std::string opening = key + "=\"";
    const auto at = orderString.find(opening);
    if (at == std::string::npos || (at > 0 && orderString[at - 1] != '&')) {
        return {};
    }
    const auto from = at + opening.size();
    const auto close = orderString.find('"', from);
    return close == std::string::npos ? std::string() : orderString.substr(from, close - from);
}

// Tells the service of a payment made with the channel's notice; what the
// person is told when it could not be told ("" when it was, or when the
// result is no payment made).
std::string tellService(const std::string& result, std::vector<net::FormField> notice)
{
    // Only a successful payment is sent to the service; fail and cancel return "" without sending.
    if (result != "success") {
        return {};
    }
    const std::string error = PaymentNotice::send(std::move(notice));
    return error.empty() ? std::string() : "; the service was not told of the payment: " + error;
}

} // namespace

CommandOutcome StandInAnswers::pay(const std::string& result)
{
    // A payment made is told to the service first, as the channel tells the
    // merchant's server; the app learns it from the client after.
    if (auto alipay = sdk::AlipayClient::shared(); alipay->hasPendingPayment()) {
        // The notice names the order from the pending signed order string and is sent before
        // handOver, so the service knows of the payment before the app does.
        const std::string told =
            tellService(result, {{"out_trade_no", orderValue(alipay->pendingOrderString(), "out_trade_no")},
                                 {"trade_status", "TRADE_SUCCESS"}});
        // The payment client returns to the app through its call-back URL;
        // the URL carries the payment's own id, so it is not shown.
        CommandOutcome outcome =
            handOver(alipay->returnURL(alipayStatus(result)), kAlipayApp, "Alipay answered " + result);
        outcome.message += told;
        return outcome;
    }
    if (auto unionPay = sdk::UnionPayClient::shared(); unionPay->hasPendingPayment()) {
        const std::string told =
            tellService(result, {{"tn", unionPay->pendingTransactionNumber()}, {"respCode", "00"}});
        // The plug-in is answered directly, not through a call-back URL, so handOver does not
        // report what the app did.
        unionPay->answer(result);
        return {true, "UnionPay answered " + result + told};
    }
    // Only reached when neither client has a payment pending, the one case in which pay fails.
    return {false, "no payment is waiting for an answer"};
}

// Example: three sends recorded and 1 answered gives 2; a stored count above the sent one gives 0
// instead of wrapping.
std::size_t StandInAnswers::waitingAt(const std::string& name) const
{
    const auto* client = shareClient(name);
    const std::size_t sent = client ? client->sent() : 0;
    const auto it = answered_.find(name);
    const std::size_t answered = it == answered_.end() ? 0 : it->second;
    return sent > answered ? sent - answered : 0;
}

std::string StandInAnswers::waitingClients() const
{
    std::string names;
    for (const auto& client : kShareClients) {
        if (waitingAt(client.name) > 0) {
            names += names.empty() ? client.name : std::string(", ") + client.name;
        }
    }
    return names;
}

CommandOutcome StandInAnswers::share(const std::string& result, const std::string& client)
{
    // With no client named, exactly one must be waiting: waits at two clients give a comma-joined
    // list, whose comma makes the command ask for a name.
    std::string name = client;
    if (name.empty()) {
        const std::string waiting = waitingClients();
        if (waiting.empty()) {
            return {false, "no share is waiting for an answer"};
        }
        if (waiting.find(',') != std::string::npos) {
            return {false, "shares wait at " + waiting + ": name the client"};
        }
        name = waiting;
    }
    const auto* found = shareClient(name);
    if (!found) {
        return {false, "there is no share client \"" + name + "\""};
    }
    if (waitingAt(name) == 0) {
        return {false, "no share is waiting at " + name};
    }
    const std::string url = found->returnURL(result);
    // An empty URL leaves answered_ unchanged, so the share stays waiting.
    if (url.empty()) {
        return {false, "the app has not registered with " + name};
    }
    // Every share sent so far counts as answered before the hand-over, so one answer clears the
    // client even if the app refuses the URL.
    answered_[name] = found->sent();
    return handOver(url, found->sourceApplication, name + " answered " + result);
}

CommandOutcome StandInAnswers::push(const std::string& json)
{
    // Only a JSON object reaches the delegate; unparsable text, arrays and scalars are rejected
    // first.
    const auto payload = core::parseJson(json);
    if (!payload) {
        return {false, "the push payload is not valid JSON"};
    }
    if (!payload->isDictionary()) {
        return {false, "a push payload is a JSON object"};
    }
    auto& application = ui::Application::shared();
    const auto delegate = application.delegate();
    if (!delegate) {
        return {false, "the app has no delegate to take the push"};
    }
    delegate->didReceiveRemoteNotification(application, *payload);
    return {true, "push delivered"};
}

CommandOutcome StandInAnswers::pushRoad(const std::string& answer)
{
    auto& application = ui::Application::shared();
    if (answer == "token" || answer == "token-error") {
        const bool handed = answer == "token" ? application.answerRemoteRegistration(kDeviceToken)
                                              : application.failRemoteRegistration(kNoToken);
        if (!handed) {
            return {false, "the app has not registered for remote notifications"};
        }
        return {true, answer == "token" ? "the phone handed the app its device token"
                                        : std::string("the phone told the app: ") + kNoToken};
    }
    // Bind succeeds only while the push client has a bind pending; unbind is answered without any
    // such check and always reports ok.
    auto push = sdk::PushClient::shared();
    if (answer == "bind") {
        if (!push->answerBind(kPushUser, kPushChannel)) {
            return {false, "no channel bind is waiting (the app binds once it has its device token)"};
        }
        return {true, "the push service bound the channel"};
    }
    if (answer == "unbind") {
        push->answerUnbind();
        return {true, "the push service unbound the channel"};
    }
    return {false, "the push road has no answer \"" + answer + "\""};
}

std::string StandInAnswers::waiting() const
{
    std::string lines;
    // One line per waiting item, payments first and then share clients in table order; "" means
    // nothing waits.
    if (sdk::AlipayClient::shared()->hasPendingPayment()) {
        lines += "the payment app (Alipay) is waiting: pay success | fail | cancel\n";
    }
    if (sdk::UnionPayClient::shared()->hasPendingPayment()) {
        lines += "the payment plug-in (UnionPay) is waiting: pay success | fail | cancel\n";
    }
    for (const auto& client : kShareClients) {
        if (waitingAt(client.name) > 0) {
            lines += std::string("the share to ") + client.name + " is waiting: share success | fail | cancel " +
                     client.name + "\n";
        }
    }
    return lines;
}

CommandOutcome StandInAnswers::open(const std::string& url, const std::string& sourceApplication)
{
    // Reported like a returning client, so a URL the app refuses still gives ok.
    return handOver(url, sourceApplication, "URL handed to the app");
}
