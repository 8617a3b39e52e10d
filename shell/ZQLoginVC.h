#pragma once

#include "api/endpoints/GetPhoneCodeHttp.h"
#include "api/endpoints/ZQDoLoginHttp.h"
#include "platform/core/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// Logs a member in with the mobile number and a code sent by text message.
// Openers present it as the root of a ZQNavigationController; it tells the
// app about a login through the session store and notifications only.
class ZQLoginVC : public ZQViewController, public ui::TextFieldDelegate {
public:
    static constexpr int kCountDownSeconds = 60;

    ZQLoginVC();
    [[nodiscard]] std::string className() const override { return "ZQLoginVC"; }

    // "mine" when the "我的" tab opened the screen.
    [[nodiscard]] const std::string& mark() const { return mark_; }
    void setMark(std::string mark) { mark_ = std::move(mark); }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void verificationAction();
    void loginAction();
    void serviceOrderAction();
    void selectAction();
    void backAction();

    void getSecurityCode();
    void requestLogin();
    void timeCountDown();
    void changeButtonState();
    void stopTimer();
    void finishLogin();
    void textFieldDidChange(ui::TextField& field);

    [[nodiscard]] bool textFieldShouldBeginEditing(ui::TextField& field) override;
    [[nodiscard]] bool textFieldShouldReturn(ui::TextField& field) override;

    // The layout's views, owned by the screen's view.
    [[nodiscard]] ui::View* phoneNumView() const { return phoneNumView_.lock().get(); }
    [[nodiscard]] ui::View* checkNumView() const { return checkNumView_.lock().get(); }
    [[nodiscard]] ui::TextField* phoneNumTF() const { return phoneNumTF_.lock().get(); }
    [[nodiscard]] ui::TextField* checkNumTF() const { return checkNumTF_.lock().get(); }
    [[nodiscard]] ui::Button* selectedBtn() const { return selectedBtn_.lock().get(); }
    [[nodiscard]] ui::Button* loginBtn() const { return loginBtn_.lock().get(); }
    [[nodiscard]] ui::Button* checkNumBtn() const { return checkNumBtn_.lock().get(); }
    [[nodiscard]] const std::shared_ptr<core::Timer>& timer() const { return timer_; }
    [[nodiscard]] int countDownTime() const { return countDownTime_; }
    [[nodiscard]] const std::shared_ptr<GetPhoneCodeHttp>& getPhoneCodeHttp() const { return getPhoneCodeHttp_; }
    [[nodiscard]] const std::shared_ptr<ZQDoLoginHttp>& doLoginHttp() const { return doLoginHttp_; }
    [[nodiscard]] bool isSelected() const { return isSelected_; }

private:
    void styleViews();
    void addBackButton();
    void bindTextFields();
    // Enabled and orange, or disabled and grey.
    static void setButtonActive(ui::Button& button, bool active);
    void codeAnswered();
    void loginAnswered();
    // The code button idle again after a count-down cut short.
    void resetCodeButton();

    std::string mark_;
    // Outlets of the layout "ZQLoginVC".
    std::weak_ptr<ui::View> phoneNumView_;
    std::weak_ptr<ui::View> checkNumView_;
    std::weak_ptr<ui::TextField> phoneNumTF_;
    std::weak_ptr<ui::TextField> checkNumTF_;
    std::weak_ptr<ui::Button> selectedBtn_;
    std::weak_ptr<ui::Button> loginBtn_;
    std::weak_ptr<ui::Button> checkNumBtn_;
    std::shared_ptr<core::Timer> timer_;
    int countDownTime_ = kCountDownSeconds;
    std::shared_ptr<GetPhoneCodeHttp> getPhoneCodeHttp_;
    std::shared_ptr<ZQDoLoginHttp> doLoginHttp_;
    bool isSelected_ = false;
    bool loginInFlight_ = false;
};
