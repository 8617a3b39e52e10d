#pragma once

#include "api/endpoints/GetPhoneCodeHttp.h"
#include "api/endpoints/ZQDoLoginHttp.h"
#include "platform/core/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "shell/ZQLoginLayout.h"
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

    void loadView() override;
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

    [[nodiscard]] ui::View* phoneNumView() const { return outlets_.phoneNumView; }
    [[nodiscard]] ui::View* checkNumView() const { return outlets_.checkNumView; }
    [[nodiscard]] ui::TextField* phoneNumTF() const { return outlets_.phoneNumTF; }
    [[nodiscard]] ui::TextField* checkNumTF() const { return outlets_.checkNumTF; }
    [[nodiscard]] ui::Button* selectedBtn() const { return outlets_.selectedBtn; }
    [[nodiscard]] ui::Button* loginBtn() const { return outlets_.loginBtn; }
    [[nodiscard]] ui::Button* checkNumBtn() const { return outlets_.checkNumBtn; }
    [[nodiscard]] const std::shared_ptr<core::Timer>& timer() const { return timer_; }
    [[nodiscard]] int countDownTime() const { return countDownTime_; }
    [[nodiscard]] const std::shared_ptr<GetPhoneCodeHttp>& getPhoneCodeHttp() const { return getPhoneCodeHttp_; }
    [[nodiscard]] const std::shared_ptr<ZQDoLoginHttp>& doLoginHttp() const { return doLoginHttp_; }
    [[nodiscard]] bool isSelected() const { return isSelected_; }

private:
    void styleViews();
    void addBackButton();
    void bindActions();
    // Enabled and orange, or disabled and grey.
    static void setButtonActive(ui::Button& button, bool active);
    void codeAnswered();
    void codeFailed(const net::Error& error);
    void loginAnswered();
    void loginFailed(const net::Error& error);
    // The code button idle again after a count-down cut short.
    void resetCodeButton();
    void showFailure();

    std::string mark_;
    // Outlets: views owned by the screen's view.
    ZQLoginLayout outlets_;
    std::shared_ptr<core::Timer> timer_;
    int countDownTime_ = kCountDownSeconds;
    std::shared_ptr<GetPhoneCodeHttp> getPhoneCodeHttp_;
    std::shared_ptr<ZQDoLoginHttp> doLoginHttp_;
    bool isSelected_ = false;
    bool loginInFlight_ = false;
};
