#pragma once

#include "api/endpoints/ZQOrderShowHttp.h"
#include "order/ZQPaymentResultWatch.h"
#include "shell/ZQPushTargetVC.h"

#include <memory>
#include <optional>
#include <string>

// A screen opened for one order by its id, which it looks up itself when
// it loads (the insurance-order and mall-order details, each titled
// "订单详情").
class ZQOrderLookupVC : public ZQPushTargetVC {
public:
    using ZQPushTargetVC::ZQPushTargetVC;

    void viewDidLoad() override;
    // On a screen that follows payments, after a payment has ended: asks
    // for the order again.
    void viewWillAppear(bool animated) override;

    [[nodiscard]] const std::string& safeOrderID() const { return safeOrderID_; }
    void setSafeOrderID(std::string id) { safeOrderID_ = std::move(id); }

    // "¥" and the amount as the service wrote it.
    [[nodiscard]] static std::string yuan(const core::Value& amount);

    // The lookup's endpoint; its answer is the order shown.
    [[nodiscard]] const std::shared_ptr<ZQOrderShowHttp>& orderShowHttp() const { return orderShowHttp_; }

protected:
    // The title of the row of the app's own gift pack.
    static constexpr const char* kGiftPackTitle = "途沃车险礼包";

    // Looks the order up under "加载中..." with the member's token; a valid
    // answer goes to orderAnswered, an invalid one shows its message and a
    // failure the network toast.
    void requestOrder();
    virtual void orderAnswered(const ZQOrderShowData& /*answer*/) {}

    // For a screen that shows whether its order can be paid, called when it
    // is made: it looks the order up again when a payment ends while it is
    // on screen, and each time it appears after one ended, since the
    // payment may have changed the order.
    void followPayments() { paymentResults_.emplace(); }
    // The screen has appeared after a payment result and asks for its order
    // again: nothing is to be paid from it until the answer comes.
    virtual void orderMayHaveChanged() {}

    // The order screens' bar buttons: the call to customer service on the
    // right, and on the left the arrow "jiantou", 10 by 50 points, that
    // goes back on touch-down (closing the presentation from a push).
    void setUpNavigationButtons();

private:
    // Looks the order up again after a payment ended (ZQPaymentResultWatch says when).
    void askAgainAfterPayment();

    std::string safeOrderID_;
    std::optional<ZQPaymentResultWatch> paymentResults_;
    std::shared_ptr<ZQOrderShowHttp> orderShowHttp_ = ZQOrderShowHttp::create();
};
