/*
 * The shared base of the order detail screens. It formats amounts with a ¥ sign and follows
 * payment results when it has a watch. After a payment ends, it marks the order as changed and
 * asks again through `orderShowHttp_` for `safeOrderID_` with the stored user's token, and
 * `orderAnswered` receives the answer. The navigation bar gets a call button and a back arrow that
 * dismisses on touch down.
 */
#include "order/ZQOrderLookupVC.h"

#include "api/ZQUserInfoAD.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

std::string ZQOrderLookupVC::yuan(const core::Value& amount) { return "¥" + amount.text(); }

void ZQOrderLookupVC::viewDidLoad()
{
    ZQPushTargetVC::viewDidLoad();
    setTitle("订单详情");
    // `paymentResults_` is optional, and a screen without it never asks again after a payment.
    if (paymentResults_) {
        paymentResults_->follow(shared_from_this(), [this] { askAgainAfterPayment(); });
    }
}

void ZQOrderLookupVC::viewWillAppear(bool animated)
{
    ZQPushTargetVC::viewWillAppear(animated);
    if (paymentResults_) {
        paymentResults_->screenAppears();
    }
}

void ZQOrderLookupVC::askAgainAfterPayment()
{
    // This runs before the new request, so it sees the order as it was before the answer.
    orderMayHaveChanged();
    requestOrder();
}

void ZQOrderLookupVC::requestOrder()
{
    auto& sent = *orderShowHttp_->parameter();
    sent.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    sent.setSafeOrderID(core::Value(safeOrderID_));
    send(orderShowHttp_, {.spinner = "加载中...",
                          .valid = [this](ZQOrderShowHttp& answered) { orderAnswered(*answered.resultModel()); }});
}

void ZQOrderLookupVC::setUpNavigationButtons()
{
    setCallBarButton();
    auto back = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 10, 50));
    back->setImage(ui::Image::named("jiantou"), ui::ControlState::Normal);
    addAction(*back, &ZQOrderLookupVC::dismiss, ui::TouchDown);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));
}
