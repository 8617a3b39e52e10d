/*
 * Implements the shell's base screen. It lifts its view above the keyboard and lowers it back
 * afterwards. It lays a full-size control behind its content that ends editing on a tap, and logs
 * page views with analytics between appearing and disappearing. It runs requests with a spinner,
 * toasts and callbacks tied to the screen's life. Keyboard observers are added in the constructor
 * and removed in the destructor; restingY_ holds the view's resting origin while it is lifted, and
 * viewDidApper_ gates dismiss().
 */
#include "shell/ZQViewController.h"

#include "api/ZQUserInfoAD.h"
#include "platform/core/Settings.h"
#include "platform/core/Value.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "shell/ZQUtils.h"

// ctrlView_ starts with an empty frame; setControlView and viewDidLayoutSubviews size it later.
ZQViewController::ZQViewController(std::string layoutName)
    : ui::ViewController(std::move(layoutName)), ctrlView_(std::make_shared<ui::Control>(ui::Rect()))
{
    // Named, so that a tap on the dimmed background can be asked for.
    ctrlView_->setAccessibilityIdentifier("ctrlView");
    registerKeyboardEvent();
}

ZQViewController::~ZQViewController()
{
    // Removes the three observers added in registerKeyboardEvent; after this no keyboard
    // notification reaches the screen.
    for (const auto token : keyboardObservers_) {
        core::NotificationCenter::defaultCenter().removeObserver(token);
    }
}

void ZQViewController::registerKeyboardEvent()
{
    // Observed from the initialiser, before any shared owner exists; the
    // destructor removes the observers, so `this` never dangles.
    auto& center = core::NotificationCenter::defaultCenter();
    keyboardObservers_ = {
        center.addObserver(ui::kKeyboardWillShowNotification, core::Owner::none(),
                           [this](const auto& n) {
                               // The lift runs before the subclass hook, so keyboardWillShow
                               // already sees the view moved.
                               liftForKeyboard(n);
                               keyboardWillShow(n);
                           }),
        center.addObserver(ui::kKeyboardWillHideNotification, core::Owner::none(),
                           [this](const auto& n) {
                               // Likewise, the view is back at rest before keyboardWillHide runs.
                               lowerAfterKeyboard();
                               keyboardWillHide(n);
                           }),
        center.addObserver(ui::kKeyboardDidChangeFrameNotification, core::Owner::none(),
                           [this](const auto& n) { keyboardWasChange(n); }),
    };
}

void ZQViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // A back item set here titles the back button of screens pushed above this one: "返回" in black.
    auto back = std::make_shared<ui::BarButtonItem>("返回");
    back->setTintColor(ui::Color::black());
    navigationItem().setBackBarButtonItem(back);
    if (auto* tabs = tabBarController()) {
        tabs->tabBar().setTranslucent(false);
    }
    view()->setClipsToBounds(true);
    edgesForExtendedLayout = ui::EdgeNone;
    extendedLayoutIncludesOpaqueBars = false;
    modalPresentationCapturesStatusBarAppearance = false;
    automaticallyAdjustsScrollViewInsets = false;
}

void ZQViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    auto* navigation = navigationController();
    if (navigation) {
        // A screen that hid the bar gets it back whenever this screen appears.
        navigation->setNavigationBarHidden(false, true);
    }
    // Redone on each appearance, so the tap catcher matches the bar's current state.
    setControlView(view());
    // Paired with endLogPageView in viewWillDisappear and keyed by title, so a title changed in
    // between ends under a different name.
    sdk::Analytics::shared()->beginLogPageView(title());
    if (navigation) {
        navigation->navigationBar().setBarTintColor(ui::Color::white());
        navigation->navigationBar().setTitleTextAttributes({ui::Color::black(), ui::Font::system(19)});
    }
}

void ZQViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // Set only after the appear animation. dismiss() refuses until then, and again from the start
    // of the disappearance.
    viewDidApper_ = true;
}

void ZQViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    viewDidApper_ = false;
    sdk::Analytics::shared()->endLogPageView(title());
}

void ZQViewController::viewDidDisappear(bool animated)
{
    ui::ViewController::viewDidDisappear(animated);
    viewDidApper_ = false;
}

void ZQViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    // Layout sets the control to the view's bounds, replacing the frame setControlView gave it.
    ctrlView_->setFrame(view()->bounds());
}

void ZQViewController::dismiss()
{
    // Ignored while the screen is not fully shown, so a tap during a push or pop animation pops
    // nothing.
    if (!viewDidApper_) {
        return;
    }
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void ZQViewController::clearKeyboard() { view()->endEditing(true); }
void ZQViewController::keyboardWillShow(const core::Notification&) {}
void ZQViewController::keyboardWillHide(const core::Notification&) {}
void ZQViewController::keyboardWasChange(const core::Notification&) {}

void ZQViewController::liftForKeyboard(const core::Notification& notification)
{
    // Only a first responder inside this view lifts it; a field on another screen leaves the view
    // alone.
    if (!isViewLoaded()) {
        return;
    }
    ui::View& own = *view();
    ui::Window* window = own.window();
    ui::View* field = window ? window->firstResponder() : nullptr;
    if (!field || !field->isDescendantOf(&own)) {
        return;
    }
    // Measured with the view at rest, also when moving from one field to another.
    ui::Rect frame = own.frame();
    frame.origin.y = restingY_.value_or(frame.y());
    own.setFrame(frame);
    // A field ending at 500 in window coordinates, with the keyboard's top at 400, lifts the view
    // by 100 plus kKeyboardGap.
    const double lift = keyboardLift(*field, ui::keyboardEndFrame(notification).y());
    if (lift <= 0) {
        // When no lift is needed, the view stays at rest and nothing is remembered for restoring.
        restingY_.reset();
        return;
    }
    // Remembered so that lowerAfterKeyboard and the next lift start from the resting position.
    restingY_ = frame.y();
    frame.origin.y -= lift;
    own.setFrame(frame);
}

void ZQViewController::lowerAfterKeyboard()
{
    // There is nothing to lower unless a lift happened.
    if (!restingY_ || !isViewLoaded()) {
        return;
    }
    ui::View& own = *view();
    ui::Rect frame = own.frame();
    frame.origin.y = *restingY_;
    restingY_.reset();
    own.setFrame(frame);
}

// Read from the shared user info on each call.
const core::Value& ZQViewController::token() { return ZQUserInfoAD::defaultUserInfoAD().userZQToken(); }

double ZQViewController::keyboardLift(const ui::View& field, double keyboardTop)
{
    // Converts the field's bounds to window coordinates, then compares its bottom with the
    // keyboard's top.
    const ui::Rect shown = field.convertRectTo(field.bounds(), nullptr);
    return shown.maxY() + kKeyboardGap - keyboardTop;
}

void ZQViewController::setControlView(ui::View* target)
{
    ctrlView_->setAutoresizesSubviews(true);
    const ui::Rect bounds = view()->bounds();
    const auto* navigation = navigationController();
    // With a visible navigation bar, the control moves 44 points up from the bounds' origin and
    // takes the view frame's size.
    if (navigation && !navigation->isNavigationBarHidden()) {
        ctrlView_->setFrame({0, bounds.y() - 44, view()->frame().width(), view()->frame().height()});
    } else {
        ctrlView_->setFrame(bounds);
    }
    // Old targets are dropped first because viewWillAppear calls this on every appearance; without
    // this, each appearance would add another clearKeyboard action.
    ctrlView_->removeAllTargets(ui::TouchUpInside);
    addAction(*ctrlView_, &ZQViewController::clearKeyboard);
    if (!target) {
        return;
    }
    // Sent to the back so that it gets only the taps no content view takes.
    target->addSubview(ctrlView_);
    target->sendSubviewToBack(ctrlView_.get());
}

std::shared_ptr<ui::Hud> ZQViewController::showHudWithString(const std::string& text)
{
    // Returned so that the caller can hide this one spinner; hideLoadingHud hides every spinner.
    auto hud = ui::Hud::showOn(*view(), true);
    hud->setMode(ui::Hud::Mode::Indeterminate);
    hud->setLabelText(text);
    return hud;
}

void ZQViewController::showText(const std::string& text, int seconds)
{
    auto hud = ui::Hud::showOn(*view(), true);
    hud->setMode(ui::Hud::Mode::Text);
    hud->setLabelText(text);
    hud->setMargin(10);
    hud->setYOffset(50);
    // Text toasts hide themselves after `seconds`, and hideLoadingHud leaves them alone.
    hud->hideAfterDelay(true, seconds);
}

void ZQViewController::showNetworkFailure() { showText(ZQUtils::networkDetect() ? "请求失败..." : "请检查网络..."); }

void ZQViewController::sendRequest(ZQHttpModel& endpoint, SentRequest request)
{
    // Held weakly: hideHud or hideLoadingHud may remove the spinner first, and end() then has
    // nothing to hide.
    std::weak_ptr<ui::Hud> spinner;
    if (!request.spinner.empty()) {
        spinner = showHudWithString(request.spinner);
    }
    // One copy of the request, shared by the answer closure and the failure closure.
    const auto sent = std::make_shared<SentRequest>(std::move(request));
    const std::weak_ptr<ZQHttpModel> answering = endpoint.weak_from_this();
    // What every outcome does first: the spinner goes, `ended` runs.
    const auto end = [spinner, sent] {
        if (auto shown = spinner.lock()) {
            shown->hide(true);
        }
        if (sent->ended) {
            sent->ended();
        }
    };
    auto answered = [this, answering, sent, end] {
        const auto answer = answering.lock();
        // With the endpoint gone, nothing happens: the spinner stays and `ended` does not run.
        if (!answer) {
            return;
        }
        end();
        const bool valid = answer->isValid();
        if (!valid && !sent->quiet) {
            showText(answer->errorMessage().text());
        }
        // Called for both outcomes, carrying whether the answer was valid.
        sent->answered(valid);
    };
    auto failed = [this, sent, end](const net::Error& error) {
        end();
        if (!sent->quiet) {
            // `quiet` leaves out only the toast; `failed` still runs.
            showNetworkFailure();
        }
        if (sent->failed) {
            sent->failed(error);
        }
    };
    // Both run only while the screen lives, so they may use `this`.
    const core::Owner screen = weak_from_this();
    endpoint.getDataWithCompletionBlock(core::whileAlive(screen, std::move(answered)),
                                        core::whileAlive(screen, std::move(failed)));
}

// Hides every HUD on the view, toasts included.
void ZQViewController::hideHud() { ui::Hud::hideAllOf(*view(), true); }

void ZQViewController::hideLoadingHud()
{
    for (auto* hud : ui::Hud::overlaysOf(*view())) {
        if (hud->mode() == ui::Hud::Mode::Indeterminate) {
            hud->hide(true);
        }
    }
}

void ZQViewController::showNoDataView()
{
    // At most one placeholder image at a time; a second call while one shows does nothing.
    if (nodataImage_) {
        return;
    }
    nodataImage_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 139, 76));
    nodataImage_->setImage(ui::Image::named("pub_nodata.png"));
    nodataImage_->setCenter(view()->center());
    view()->addSubview(nodataImage_);
}

void ZQViewController::hideNodataView()
{
    if (!nodataImage_) {
        return;
    }
    nodataImage_->removeFromSuperview();
    // Reset so that the next showNoDataView builds a fresh image.
    nodataImage_.reset();
}

void ZQViewController::showBlankView()
{
    const int w = ZQUtils::GetScreeWidth();
    // Built hidden and not added to any view here; each call replaces the previous blankView_.
    blankView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, 250));
    blankView_->setHidden(true);
    // Both the image and the label are centred on the screen width: with w=375, the image sits at
    // x 127 and the label at x 137.
    auto image = std::make_shared<ui::ImageView>(ui::Rect(w / 2 - 60, 0, 120, 120));
    image->setImage(ui::Image::named("blank"));
    blankView_->addSubview(image);
    auto label = std::make_shared<ui::Label>(ui::Rect(w / 2 - 50, 145, 100, 21));
    label->setText("暂无数据");
    label->setTextColor(ui::Color::lightGray());
    label->setTextAlignment(ui::TextAlignment::Center);
    blankView_->addSubview(label);
}

void ZQViewController::callThroughWebView(const std::string& telLink)
{
    // One hidden web view per screen, held weakly with the view tree as its owner; it is rebuilt
    // only after it has left the view.
    auto caller = phoneCallView_.lock();
    if (!caller) {
        caller = std::make_shared<web::WebView>(ui::Rect());
        caller->setHidden(true);
        view()->addSubview(caller);
        phoneCallView_ = caller;
    }
    caller->loadRequest({telLink});
}

void ZQViewController::callServicePhone() { callThroughWebView("tel:" + core::Settings::current().servicePhone); }

void ZQViewController::setCallBarButton()
{
    auto call = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 25, 50));
    call->setImage(ui::Image::named("yuye"), ui::ControlState::Normal);
    call->setAccessibilityIdentifier("callNumber");
    // TouchDown starts the call on the press, not on the release.
    addAction(*call, &ZQViewController::callServicePhone, ui::TouchDown);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(call));
}

void ZQViewController::pushNewViewController(ui::ViewControllerPtr screen)
{
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(std::move(screen), true);
    }
}

bool ZQViewController::isInFront() const
{
    // A screen that presents another is not in front; outside a navigation controller nothing else
    // is checked.
    if (presentedViewController()) {
        return false;
    }
    const auto* navigation = navigationController();
    return !navigation || navigation->topViewController() == this;
}

void ZQViewController::setNavgationStationTitle(const std::string& title, std::function<void()> action)
{
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 50, 30));
    button->setTitle(title, ui::ControlState::Normal);
    button->setImage(ui::Image::named("pull-down.png"), ui::ControlState::Normal);
    // The insets swap title and image: the title moves 12 points left and the image 28 points
    // right, which puts the arrow after the text in the 50-point button.
    button->setTitleEdgeInsets({0, -12, 0, 12});
    button->setImageEdgeInsets({0, 28, 0, -28});
    button->setTitleFont(ui::Font::system(15));
    button->setTitleColor(ui::Color::lightGray(), ui::ControlState::Highlighted);
    button->addTarget(
        weak_from_this(), [action = std::move(action)](ui::Control&) { action(); }, ui::TouchUpInside);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(button));
}

std::shared_ptr<ui::Button> ZQViewController::makeFlowButton(const std::string& title, double width, ui::Color color)
{
    // 50 points high at the caller's width; no target is added here.
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, width, 50));
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleFont(ui::Font::system(14));
    button->setTitleColor(color, ui::ControlState::Normal);
    return button;
}

ui::BarButtonItemPtr ZQViewController::createNavBtnItem(core::Owner target, const std::string& normal,
                                                        const std::string& highlight, std::function<void()> action)
{
    const auto normalImage = ui::Image::named(normal);
    const ui::Size imageSize = normalImage ? normalImage->size() : ui::Size{};
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom,
                                               ui::Rect(0, 0, imageSize.width + 10, imageSize.height));
    button->setImage(normalImage, ui::ControlState::Normal);
    button->setImage(ui::Image::named(highlight), ui::ControlState::Highlighted);
    // Without an action the button has no target, and a tap does nothing.
    if (action) {
        button->addTarget(
            std::move(target), [action = std::move(action)](ui::Control&) { action(); }, ui::TouchUpInside);
    }
    return std::make_shared<ui::BarButtonItem>(button);
}
