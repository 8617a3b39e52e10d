/*
 * Shows the payment result and routes the member onward from it. viewDidLoad announces that the
 * payment has ended, fills the result texts, adds the service call button and, unless the payment
 * is a mall one, asks the service for an award. awardAnswered reveals the award button only for an
 * award that has a page to open. btnAction and dismiss choose where to go, depending on payOK, the
 * order id and whether the bank page is in the stack. The opener's public fields are read in
 * viewDidLoad, so they must be set before the page loads.
 */
#include "order/ZQPayDoneVC.h"

#include "api/ZQUserInfoAD.h"
#include "mall/ZQActiviesVC.h"
#include "mall/ZQshangchengOrderVC.h"
#include "order/ZQOrderFinishDetailVC.h"
#include "order/ZQOrderListVC.h"
#include "order/ZQPaymentResultWatch.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQServiceCallAlert.h"

#include <algorithm>

// Binds the outlets and the actions of both buttons by their names in the layout.
ZQPayDoneVC::ZQPayDoneVC() : ZQViewController("ZQPayDoneVC")
{
    outlet("imageView", imageView_);
    outlet("label", label_);
    outlet("btn", btn_);
    outlet("awardBtn", awardBtn_);
    action("btnAction", [this](ui::Control&) { btnAction(); });
    action("awardAction", [this](ui::Control&) { awardAction(); });
}

void ZQPayDoneVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    payActivityHttp_ = ZQPayActivityHttp::create();
    // The result page has opened, paid or not: the payment has ended.
    ZQPaymentResultWatch::paymentEnded();
    showResult();
    addCallButton();
    // Nothing to claim until an award with a page arrives; a mall payment
    // asks for none.
    showAwardButton(false);
    if (!isStore) {
        requestAward();
    }
}

void ZQPayDoneVC::showAwardButton(bool shown)
{
    // Hidden and disabled together, so a hidden button cannot be tapped.
    awardBtn()->setHidden(!shown);
    awardBtn()->setEnabled(shown);
}

// An id counts only if it is non-empty and core::isEmptyValue does not treat it as empty.
bool ZQPayDoneVC::hasOrder() const { return !orderID.empty() && !core::isEmptyValue(core::Value(orderID)); }

void ZQPayDoneVC::viewWillAppear(bool animated)
{
    ZQViewController::viewWillAppear(animated);
    // The arrow runs this page's back in any navigation controller, also
    // in the plain one that a notification's order is shown in.
    const auto* navigation = navigationController();
    // The back arrow is added only when there is a screen below this one to return to.
    if (navigation && navigation->viewControllers().size() > 1) {
        navigationItem().setLeftBarButtonItem(ZQNavigationController::addLeftNavBarItemWithTarget(shared_from_this()));
    }
}

void ZQPayDoneVC::showResult()
{
    setTitle(payOK ? "支付成功" : "支付失败");
    imageView()->setImage(ui::Image::named(payOK ? "succeed" : "tanhao"));
    label()->setText(payOK ? "恭喜,支付成功!" : "付款没有成功!");
    const bool toOrder = payOK && hasOrder();
    // Paid with an order, the button leads to the order details; paid without one, it goes back;
    // not paid, it offers to pay again.
    btn()->setTitle(toOrder ? "去查看订单详情" : payOK ? "返回" : "重新支付", ui::ControlState::Normal);
}

void ZQPayDoneVC::addCallButton()
{
    auto call = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 25, 50));
    call->setImage(ui::Image::named("yuye.png"), ui::ControlState::Normal);
    call->setAccessibilityIdentifier("callNumber");
    addAction(*call, &ZQPayDoneVC::callNumberAction);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(call));
}

void ZQPayDoneVC::requestAward()
{
    auto& parameter = *payActivityHttp_->parameter();
    parameter.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    // An empty pay id is sent as an unset value.
    parameter.setUnitePayID(UnitePayID.empty() ? core::Value() : core::Value(UnitePayID));
    parameter.setNew(core::Value("1"));
    send(payActivityHttp_, {.valid = [this](ZQPayActivityHttp& answered) { awardAnswered(*answered.resultModel()); }});
}

void ZQPayDoneVC::awardAnswered(const ZQPayActivityData& award)
{
    const core::Value& shown = award.ShowActivity();
    // An unset or null flag is stored as an empty string.
    showActivityID_ = shown.isUnset() || shown.isNull() ? std::string() : shown.stringValue();
    // Only an award with a page to open is offered; any other answer leaves
    // the button away.
    const std::string address = award.ActivityUrl().text();
    // The flag must be 1 and ZQActiviesVC::pageAddress of the address must be non-empty; otherwise
    // the button stays hidden.
    if (shown.intValue() != 1 || ZQActiviesVC::pageAddress(address).empty()) {
        return;
    }
    webUrlString_ = address;
    auto* button = awardBtn();
    // Without award text, the button keeps its title from the layout.
    if (!core::isEmptyValue(award.ActivityText())) {
        button->setTitle(award.ActivityText().text(), ui::ControlState::Normal);
    }
    button->setBackgroundColor(ui::Color::rgb(235, 91, 38));
    showAwardButton(true);
}

void ZQPayDoneVC::btnAction()
{
    // Taps are ignored unless this page is in front.
    if (!isInFront()) {
        return;
    }
    // Unpaid, or paid with no order: this takes the base class's back, which pops one screen.
    if (!payOK || !hasOrder()) {
        ZQViewController::dismiss();
        return;
    }
    // The special id kOrderListID opens the order list instead of an order.
    if (orderID == kOrderListID) {
        pushNewViewController(std::make_shared<ZQOrderListVC>());
    } else if (isOrderPay) {
        auto detail = std::make_shared<ZQOrderFinishDetailVC>();
        detail->setSafeOrderID(orderID);
        detail->isPayDoneVC = true;
        pushNewViewController(detail);
    } else {
        auto detail = std::make_shared<ZQshangchengOrderVC>();
        detail->setSafeOrderID(orderID);
        pushNewViewController(detail);
    }
}

void ZQPayDoneVC::awardAction()
{
    // Does nothing unless awardAnswered has stored a page address.
    if (!isInFront() || webUrlString_.empty()) {
        return;
    }
    auto activity = std::make_shared<ZQActiviesVC>();
    activity->setWebString(webUrlString_);
    activity->setOrderID(orderID);
    pushNewViewController(activity);
}

void ZQPayDoneVC::callNumberAction() { ZQServiceCallAlert::show(weak_from_this()); }

void ZQPayDoneVC::dismiss()
{
    if (!payOK) {
        ZQViewController::dismiss();
        return;
    }
    auto* navigation = navigationController();
    // Nothing pops without a navigation controller or before the page has appeared.
    if (!navigation || !viewDidApper()) {
        return;
    }
    // Below this page lie the payment screen and, after a bank payment,
    // the bank page: back goes to the screen that opened the payment.
    const auto& stack = navigation->viewControllers();
    const long below = fromZhPay ? 3 : 2;
    // With 5 screens in the stack, after a bank payment the index is 5−1−3 = 1, and otherwise it
    // is 2, the screen below the payment screen; a shorter stack clamps to the root.
    const long index = std::max(0L, static_cast<long>(stack.size()) - 1 - below);
    navigation->popToViewController(stack[static_cast<std::size_t>(index)].get(), true);
}
