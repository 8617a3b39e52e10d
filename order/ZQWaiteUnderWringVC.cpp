/*
 * Shows the page reached either after an order has been created or after a car-model match has
 * failed, and `tag` chooses between the two uses. viewDidLoad styles the page, puts a call button
 * on the right and a custom back arrow on the left, then fills in the texts; viewWillAppear
 * installs the arrow again. The main button and the back arrow branch on the same use. The
 * match-failure page reopens or returns to the car data form, and the order page opens the order
 * detail or returns to the quote detail. `tag`, `values` and the order fields are read while the
 * view loads, so they must be set before that.
 */
#include "order/ZQWaiteUnderWringVC.h"

#include "order/ZQOrderDetailVC.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "quote/ZQBaoXianDetailsVC.h"
#include "quote/ZQCarMessageVC.h"
#include "shell/ZQServiceCallAlert.h"

namespace {

// The nearest screen of the class below the top of the stack, or none.
ui::ViewController* nearest(const ui::NavigationController& navigation, const std::string& className)
{
    // Walks the stack from the top down and skips the top screen itself. The first match found is
    // therefore the closest screen of that class lying beneath the top.
    const auto& stack = navigation.viewControllers();
    for (auto screen = stack.rbegin(); screen != stack.rend(); ++screen) {
        if (screen != stack.rbegin() && (*screen)->className() == className) {
            return screen->get();
        }
    }
    // No lower screen has the class, and each caller then falls back to another kind of pop.
    return nullptr;
}

} // namespace

ZQWaiteUnderWringVC::ZQWaiteUnderWringVC() : ZQViewController("ZQWaiteUnderWringVC")
{
    // Each named layout outlet is bound to a weak pointer; the getters lock it and yield null once
    // that view is gone.
    outlet("titleImageView", titleImageView_);
    outlet("titleLB", titleLB_);
    outlet("upLB", upLB_);
    outlet("middleLB", middleLB_);
    outlet("downLB", downLB_);
    outlet("activityLabel", activityLabel_);
    outlet("orderBtn", orderBtn_);
    // The layout's button action reaches examineOrderAction through this name.
    action("examineOrderAction", [this](ui::Control&) { examineOrderAction(); });
}

void ZQWaiteUnderWringVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::rgb(242, 242, 242));
    if (auto* button = orderBtn()) {
        button->layer().setCornerRadius(3);
    }
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTranslucent(false);
    }
    setTitle("审核结果");
    addNavigationButtons();
    // The texts come last because showResultTexts may replace the title set just above with the
    // match-failure title.
    showResultTexts();
}

void ZQWaiteUnderWringVC::addNavigationButtons()
{
    // The call icon gets a fixed 25 by 50 tap area.
    auto call = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 25, 50));
    call->setImage(ui::Image::named("yuye.png"), ui::ControlState::Normal);
    call->setAccessibilityIdentifier("callNumber");
    addAction(*call, &ZQWaiteUnderWringVC::callNumberAction);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(call));
    addBackButton();
}

void ZQWaiteUnderWringVC::viewWillAppear(bool animated)
{
    ZQViewController::viewWillAppear(animated);
    // The navigation controller gives a pushed screen its own arrow; this
    // page's back decides where it goes.
    addBackButton();
}

void ZQWaiteUnderWringVC::addBackButton()
{
    // The button takes the arrow image's size, and it is zero-sized if the image is not found.
    const auto arrow = ui::Image::named("jiantou");
    const ui::Size size = arrow ? arrow->size() : ui::Size{};
    auto back = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, size.width, size.height));
    back->setImage(arrow, ui::ControlState::Normal);
    addAction(*back, &ZQWaiteUnderWringVC::turnBack);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));
}

void ZQWaiteUnderWringVC::showResultTexts()
{
    if (auto* activity = activityLabel()) {
        // Only 1 and 0 change the label; any other number leaves its hidden state as the layout
        // set it.
        const auto shown = showActivity.intValue();
        if (shown == 1) {
            activity->setHidden(false);
            activity->setText(ActivityText.stringValue());
        } else if (shown == 0) {
            activity->setHidden(true);
        }
    }
    // The order page keeps the layout's texts, and only the match-failure page rewrites them.
    if (!isMatchFailure()) {
        setTitle("审核结果");
        return;
    }
    setTitle("选择车型");
    // Because this runs after the step above, the activity line stays hidden on this page whatever
    // showActivity holds.
    activityLabel()->setHidden(true);
    titleLB()->setText("匹配失败");
    upLB()->setText("未能匹配到车型信息,请核对行驶信息");
    middleLB()->setText("再试。如需帮助,请拨打:");
    downLB()->setHidden(true);
    orderBtn()->setTitle("重新核对行驶证", ui::ControlState::Normal);
}

void ZQWaiteUnderWringVC::examineOrderAction()
{
    // Does nothing while this page is not the front screen.
    if (!isInFront()) {
        return;
    }
    if (isMatchFailure()) {
        auto form = std::make_shared<ZQCarMessageVC>();
        form->values = values;
        // The form reopens with the member's entries, but with paritiy cleared.
        form->values.paritiy = {};
        pushNewViewController(form);
        return;
    }
    auto detail = std::make_shared<ZQOrderDetailVC>();
    // The detail gets type "1" and the id taken from the order creation answer.
    detail->setType("1");
    detail->setSafeOrderID(SafeOrderID.stringValue());
    pushNewViewController(detail);
}

void ZQWaiteUnderWringVC::turnBack()
{
    auto* navigation = navigationController();
    if (!navigation) {
        return;
    }
    if (isWriteOrderVC) {
        // The order is made: back leaves order writing for the quote detail.
        isWriteOrderVC = false;
        // Pops past the order form and any screens in between, to the closest quote detail below.
        if (auto* quote = nearest(*navigation, "ZQBaoXianDetailsVC")) {
            navigation->popToViewController(quote, true);
        } else {
            // With no quote detail beneath, the whole flow is left by popping to the root.
            navigation->popToRootViewControllerAnimated(true);
        }
        return;
    }
    if (isMatchFailure()) {
        // The match-failure page returns to the car data form beneath it; without one it falls
        // through to a one-step pop.
        if (auto* form = nearest(*navigation, "ZQCarMessageVC")) {
            navigation->popToViewController(form, true);
            return;
        }
    }
    navigation->popViewControllerAnimated(true);
}

// The alert gets only a weak reference, so it does not keep the page alive.
void ZQWaiteUnderWringVC::callNumberAction() { ZQServiceCallAlert::show(weak_from_this()); }
