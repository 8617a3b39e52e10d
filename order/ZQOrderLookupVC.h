#pragma once

#include "api/endpoints/ZQOrderShowHttp.h"
#include "shell/ZQPushTargetVC.h"

#include <memory>
#include <string>

// A screen opened for one order by its id, which it looks up itself when
// it loads (the insurance-order and mall-order details, each titled
// "订单详情").
class ZQOrderLookupVC : public ZQPushTargetVC {
public:
    using ZQPushTargetVC::ZQPushTargetVC;

    void viewDidLoad() override;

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

    // The order screens' bar buttons: the call to customer service on the
    // right, and on the left the arrow "jiantou", 10 by 50 points, that
    // goes back on touch-down (closing the presentation from a push).
    void setUpNavigationButtons();

private:
    std::string safeOrderID_;
    std::shared_ptr<ZQOrderShowHttp> orderShowHttp_ = ZQOrderShowHttp::create();
};
