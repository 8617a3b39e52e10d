/*
 * The login screen: the user types a phone number, asks for a code by text message, and logs in
 * with the number and the code. The constructor registers outlets and actions by name. viewDidLoad
 * then creates the two request objects, styles the views and binds the text fields. The code
 * button is enabled once the phone text is kPhoneLength UTF-16 units long. A valid code answer
 * starts a repeating one-second count-down from kCountDownSeconds, and leaving the screen stops
 * it. A valid login with a token fills the session, dismisses the screen and posts notifications.
 */
#include "shell/ZQLoginVC.h"

#include "api/ZQUserInfoAD.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "shell/ZQShellHooks.h"
#include "shell/ZQUserProtocolVC.h"

#include <cstdio>

namespace {

constexpr std::size_t kPhoneLength = 11;
const ui::Color kActive = ui::Color::rgb(235, 91, 38);
const ui::Color kInactive = ui::Color::rgb(199, 199, 199);

void styleFrame(ui::View& view, double cornerRadius, double borderWidth)
{
    view.layer().setCornerRadius(cornerRadius);
    if (borderWidth > 0) {
        view.layer().setBorderWidth(borderWidth);
        view.layer().setBorderColor(ui::Color::lightGray());
    }
}

} // namespace

ZQLoginVC::ZQLoginVC() : ZQViewController("ZQLoginVC")
{
    outlet("phoneNumView", phoneNumView_);
    outlet("checkNumView", checkNumView_);
    outlet("phoneNumTF", phoneNumTF_);
    outlet("checkNumTF", checkNumTF_);
    outlet("selectedBtn", selectedBtn_);
    outlet("loginBtn", loginBtn_);
    outlet("checkNumBtn", checkNumBtn_);
    // Layout actions are held by the screen weakly: `this` is alive when they run.
    action("verificationAction", [this](ui::Control&) { verificationAction(); });
    action("loginAction", [this](ui::Control&) { loginAction(); });
    action("serviceOrderAction", [this](ui::Control&) { serviceOrderAction(); });
    action("selectAction", [this](ui::Control&) { selectAction(); });
}

void ZQLoginVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    setTitle("一键登陆");
    getPhoneCodeHttp_ = GetPhoneCodeHttp::create();
    doLoginHttp_ = ZQDoLoginHttp::create();
    styleViews();
    addBackButton();
    // The code button starts disabled and grey; it is enabled once the phone text reaches 11
    // UTF-16 units.
    setButtonActive(*checkNumBtn(), false);
    countDownTime_ = kCountDownSeconds;
    // The agreement box starts ticked, and the login button keeps its layout state until the first
    // selectAction sets it from the box.
    isSelected_ = true;
    selectedBtn()->setSelected(true);
    bindTextFields();
}

void ZQLoginVC::styleViews()
{
    styleFrame(*phoneNumView(), 2, 1);
    styleFrame(*checkNumView(), 2, 1);
    styleFrame(*loginBtn(), 2, 0);
    styleFrame(*checkNumBtn(), 2, 0);
    styleFrame(*selectedBtn(), 2, 1.5);
}

void ZQLoginVC::addBackButton()
{
    // The button is the arrow's width plus 44, and the inset moves the image 44 points left. With
    // no image named "jiantou" the size is zero and the button is 44 by 44.
    const auto arrow = ui::Image::named("jiantou");
    const ui::Size size = arrow ? arrow->size() : ui::Size{};
    auto back = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, size.width + 44, 44));
    back->setImage(arrow, ui::ControlState::Normal);
    back->setImage(arrow, ui::ControlState::Highlighted);
    back->setBackgroundColor(ui::Color::clear());
    back->setImageEdgeInsets({0, -44, 0, 0});
    addAction(*back, &ZQLoginVC::backAction);
    char sizes[64];
    std::snprintf(sizes, sizeof sizes, "%f,%f", size.width, size.height);
    core::Log::line(sizes);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));
}

void ZQLoginVC::bindTextFields()
{
    phoneNumTF()->setMaxLength(kPhoneLength);
    // Both fields share the screen as their delegate, but textFieldDidChange acts only on the
    // phone field. The weak_from_this target drops the callback once the screen is gone.
    for (ui::TextField* field : {phoneNumTF(), checkNumTF()}) {
        field->setDelegate(as<ui::TextFieldDelegate>());
        field->addTarget(
            weak_from_this(), [this](ui::Control& sender) { textFieldDidChange(static_cast<ui::TextField&>(sender)); },
            ui::EditingChanged);
    }
}

void ZQLoginVC::viewWillDisappear(bool animated)
{
    ZQViewController::viewWillDisappear(animated);
    stopTimer();
}

void ZQLoginVC::setButtonActive(ui::Button& button, bool active)
{
    button.setEnabled(active);
    button.setBackgroundColor(active ? kActive : kInactive);
}

void ZQLoginVC::textFieldDidChange(ui::TextField& field)
{
    if (&field != phoneNumTF()) {
        return;
    }
    // Length is counted in UTF-16 units: exactly 11 enables the button, and 10 or 12 disables it.
    setButtonActive(*checkNumBtn(), core::text::utf16Length(field.text()) == kPhoneLength);
}

bool ZQLoginVC::textFieldShouldBeginEditing(ui::TextField& field)
{
    field.setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    return true;
}

bool ZQLoginVC::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void ZQLoginVC::verificationAction()
{
    const std::string& phone = phoneNumTF()->text();
    // Two checks: an empty string, and whatever core::isEmptyValue reports for the wrapped text.
    if (phone.empty() || core::isEmptyValue(core::Value(phone))) {
        showText("手机号码为空");
        return;
    }
    clearKeyboard();
    getSecurityCode();
}

void ZQLoginVC::getSecurityCode()
{
    // The button is disabled before sending so a second tap cannot send another request. The
    // invalid and failed paths enable it again, and a valid answer leaves it disabled for the
    // count-down.
    checkNumBtn()->setEnabled(false);
    getPhoneCodeHttp_->parameter()->setMobile(core::Value(phoneNumTF()->text()));
    send(getPhoneCodeHttp_, {.valid = [this](GetPhoneCodeHttp&) { codeAnswered(); },
                             .invalid = [this](GetPhoneCodeHttp&) { checkNumBtn()->setEnabled(true); },
                             .failed = [this](const net::Error&) { checkNumBtn()->setEnabled(true); }});
}

void ZQLoginVC::codeAnswered()
{
    showText("验证码已发送，请注意查收");
    // One count-down at a time: a new code starts it again from the top.
    if (timer_) {
        timer_->invalidate();
    }
    countDownTime_ = kCountDownSeconds;
    // Repeats every 1000 ms; the weak owner ties the timer to the screen's life.
    timer_ = core::Timer::scheduled(1000, true, weak_from_this(), [this](core::Timer&) { timeCountDown(); });
}

void ZQLoginVC::timeCountDown()
{
    // From 60, the first tick shows 59. The sixtieth tick reaches 0, invalidates the timer and
    // restores the button, but timer_ stays set.
    --countDownTime_;
    if (countDownTime_ <= 0 && timer_ && timer_->isValid()) {
        timer_->invalidate();
        changeButtonState();
        return;
    }
    // The count is the disabled title, so it shows only while the button stays disabled, which the
    // next line ensures.
    checkNumBtn()->setTitle("重发(" + std::to_string(countDownTime_) + ")", ui::ControlState::Disabled);
    checkNumBtn()->setEnabled(false);
}

void ZQLoginVC::changeButtonState()
{
    countDownTime_ = kCountDownSeconds;
    checkNumBtn()->setEnabled(true);
    checkNumBtn()->setTitle("获取验证码", ui::ControlState::Normal);
    checkNumBtn()->setTitle(std::nullopt, ui::ControlState::Disabled);
}

void ZQLoginVC::stopTimer()
{
    if (!timer_) {
        return;
    }
    // Only a running count-down resets the button here; a finished one was already reset by
    // timeCountDown.
    const bool running = timer_->isValid();
    timer_->invalidate();
    timer_.reset();
    if (running) {
        resetCodeButton();
    }
}

void ZQLoginVC::resetCodeButton()
{
    changeButtonState();
    // Unlike changeButtonState alone, this makes the enabled state and colour follow the phone
    // number again, so a short number leaves the button grey.
    setButtonActive(*checkNumBtn(), core::text::utf16Length(phoneNumTF()->text()) == kPhoneLength);
}

void ZQLoginVC::selectAction()
{
    // The login button is enabled and disabled together with the agreement box.
    isSelected_ = !isSelected_;
    selectedBtn()->setSelected(isSelected_);
    setButtonActive(*loginBtn(), isSelected_);
}

void ZQLoginVC::serviceOrderAction()
{
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(std::make_shared<ZQUserProtocolVC>(), true);
    }
}

void ZQLoginVC::loginAction()
{
    // loginInFlight_ drops taps while a login request is out; the ended handler clears it.
    if (loginInFlight_) {
        return;
    }
    clearKeyboard();
    requestLogin();
}

void ZQLoginVC::requestLogin()
{
    loginInFlight_ = true;
    doLoginHttp_->parameter()->setMobile(core::Value(phoneNumTF()->text()));
    doLoginHttp_->parameter()->setVerifyCode(core::Value(checkNumTF()->text()));
    send(doLoginHttp_, {.valid = [this](ZQDoLoginHttp&) { loginAnswered(); }, .ended = [this] { loginInFlight_ = false; }});
}

void ZQLoginVC::loginAnswered()
{
    const auto& answer = *doLoginHttp_->resultModel();
    if (core::isEmptyValue(answer.Token()) || answer.Token().text().empty()) {
        // A session without a token is no session: say so, keep nothing.
        const std::string& message = doLoginHttp_->errorMessage().text();
        // Shows the service's error message, or a generic failure text when that message is empty.
        showText(message.empty() ? "请求失败..." : message);
        return;
    }
    // The count-down stops before the session is written and the screen is dismissed.
    stopTimer();
    auto& session = ZQUserInfoAD::defaultUserInfoAD();
    session.setUserZQToken(answer.Token());
    session.setMemberID(answer.MemberID());
    // The screen is dismissed before the agent flag and the notifications, and all of this runs
    // within this call.
    finishLogin();
    session.setIsAgent(answer.agentIdentify().text() == "true");
    auto& center = core::NotificationCenter::defaultCenter();
    center.post("LocalUserInfoCheck");
    center.post("LocalUserInfoRefreshed");
    // The app's, not this screen's: it comes after the screen has gone.
    core::RunLoop::main().postAfter(1000, core::Owner::none(),
                                    [] { core::NotificationCenter::defaultCenter().post("activityVcReload"); });
}

void ZQLoginVC::finishLogin() { dismissViewControllerAnimated(true); }

void ZQLoginVC::backAction()
{
    // Opened from the "mine" tab: the mark is cleared, the first tab is selected, and the session
    // is checked again before dismissal.
    if (mark_ == "mine") {
        mark_.clear();
        if (auto* tabs = ZQShellHooks::current().tabBarController()) {
            tabs->setSelectedIndex(0);
        }
        core::NotificationCenter::defaultCenter().post("LocalUserInfoCheck");
    }
    dismissViewControllerAnimated(true);
}
