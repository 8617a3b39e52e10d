/*
 * Handles push notifications: it stores the device token and the bind ids in the session, and
 * opens screens for pushed web pages and orders. Every screen goes through present. present waits
 * while a UnionPay payment is pending, and keeps one screen when the presenter gives no controller
 * to present from; presentWaiting shows that screen later.
 */
#include "shell/ZQPushRoad.h"

#include "api/ZQUserInfoAD.h"
#include "platform/core/Log.h"
#include "platform/core/Owner.h"
#include "platform/core/Url.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQAppScreens.h"

#include <cstdio>
#include <utility>

namespace {

std::string lowerHex(const core::Data& bytes)
{
    std::string hex;
    // Each byte becomes two lowercase hex digits, zero padded, so a 32-byte token gives 64
    // characters.
    hex.reserve(bytes.size() * 2);
    for (const auto byte : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex;
}

// Unset and null both become empty text, so callers read empty as absent.
std::string textOf(const core::Value& value) { return value.isUnset() || value.isNull() ? "" : value.stringValue(); }

// Push ids are secrets: the log masks them from now on.
void keepOutOfLog(const core::Value& value) { core::Log::addSecret(textOf(value)); }

} // namespace

ZQPushRoad::ZQPushRoad(Presenter presenter) : presenter_(std::move(presenter)) {}

void ZQPushRoad::didRegisterForRemoteNotificationsWithDeviceToken(const core::Data& token)
{
    const std::string hex = lowerHex(token);
    core::Log::addSecret(hex);
    ZQUserInfoAD::defaultUserInfoAD().setDeviceToken(core::Value(hex));
    auto push = sdk::PushClient::shared();
    push->registerDeviceToken(token);
    // The service answers through the push client's delegate (onMethod).
    push->bindChannel();
}

void ZQPushRoad::onMethod(const std::string& method, const core::DictionaryPtr& response)
{
    // A null response reads as an empty dictionary, so the lookups below return missing values and
    // never dereference null.
    const core::Dictionary empty;
    const core::Dictionary& answer = response ? *response : empty;
    if (method == sdk::PushClient::kBind) {
        // The ids are masked before the lines below log the response.
        keepOutOfLog(answer.get("user_id"));
        keepOutOfLog(answer.get("channel_id"));
    }
    core::Log::line("On method:" + method);
    core::Log::line("data:" +
                    (response ? core::Log::answerExcerpt(core::Value(response).stringValue()) : std::string("(null)")));
    if (method != sdk::PushClient::kBind) {
        return;
    }
    auto& session = ZQUserInfoAD::defaultUserInfoAD();
    session.setBPushUserid(answer.get("user_id"));
    session.setBPushChannelid(answer.get("channel_id"));
}

void ZQPushRoad::didReceiveRemoteNotification(const core::Value& payload)
{
    sdk::PushClient::shared()->handleNotification(payload);
    if (!payload.isDictionary()) {
        return;
    }
    const auto& fields = *payload.dictionary();
    // Only the web-page and order types act; any other type is ignored after the push client
    // handles it.
    const auto type = fields.get("type").intValue();
    const std::string value = textOf(fields.get("value"));
    if (type == kTypeWebPage) {
        // A pushed address opens only as a web page (http or https).
        if (core::Url::isWebAddress(value)) {
            present(ZQAppScreens::current().makePushWebPage(value));
        }
        return;
    }
    // An order is looked up only with a logged-in session, because the request carries the session
    // token.
    if (type == kTypeOrder && ZQUserInfoAD::isLogin()) {
        requestShow(value);
    }
}

void ZQPushRoad::requestShow(const std::string& safeOrderID)
{
    auto lookup = ZQOrderShowHttp::create();
    // Each lookup replaces the one held before.
    orderShowHttp_ = lookup;
    lookup->parameter()->setSafeOrderID(safeOrderID);
    lookup->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    // The lookup runs its own completion, so it lives while the completion does.
    lookup->getDataWithCompletionBlock(
        core::whileAlive(weak_from_this(), [this, answered = lookup.get(), safeOrderID] {
            if (!answered->isValid()) {
                return;
            }
            present(ZQAppScreens::current().makePushOrderScreen(*answered->resultModel(), safeOrderID));
        }),
        [](const net::Error&) { /* a failure shows nothing */ });
}

void ZQPushRoad::present(ui::ViewControllerPtr screen)
{
    if (!screen) {
        return;
    }
    // The UnionPay plug-in in front keeps it until the plug-in goes.
    if (auto plugIn = sdk::UnionPayClient::shared(); plugIn->hasPendingPayment()) {
        // After the payment, the same screen goes through every check again.
        plugIn->afterPayment(core::whileAlive(weak_from_this(), [this, screen] { present(screen); }));
        return;
    }
    ui::ViewController* over = presenter_ ? presenter_() : nullptr;
    if (!over) {
        // A later one would find this one presented and be refused.
        if (!waiting_) {
            // Only the first screen is kept; screens that arrive while one waits are dropped.
            waiting_ = std::move(screen);
        }
        return;
    }
    // The screen is presented inside a plain navigation controller.
    over->presentViewController(std::make_shared<ui::NavigationController>(std::move(screen)), true);
}

void ZQPushRoad::presentWaiting()
{
    if (waiting_) {
        // std::exchange clears waiting_ before presenting, so if there is still no controller to
        // present from, present can store the screen again.
        present(std::exchange(waiting_, nullptr));
    }
}
