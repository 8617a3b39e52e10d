#pragma once

#include "api/ZQHttpModel.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/core/Owner.h"
#include "shell/ZQRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace web {
class WebView;
}

// The base of nearly every screen: the bar look on each appearance, a
// tap-to-dismiss control behind the screen's views, the spinner and toast
// overlays, the empty-list placeholder and the back action that the
// navigation controller's arrow sends. For the screens built on it:
//
// - Requests: send(endpoint, {...}) shows the spinner, toasts an invalid
//   answer's errorMessage or the network failure, and calls back only
//   while the screen lives (ZQRequest.h).
// - Forms: the field being edited is lifted above the keyboard and put back
//   when the keyboard hides (keyboardLift); a text field's maximum length
//   is the field's own (ui::TextField::setMaxLength); as<Interface>() hands
//   the screen out as one of its delegate interfaces:
//   field->setDelegate(as<ui::TextFieldDelegate>()).
// - Callbacks of timers, alerts and controls: whileAlive(&Screen::op) and
//   addAction(control, &Screen::op) run the operation only while the
//   screen lives.
class ZQViewController : public ui::ViewController {
public:
    explicit ZQViewController(std::string layoutName = {});
    ~ZQViewController() override;
    [[nodiscard]] std::string className() const override { return "ZQViewController"; }

    [[nodiscard]] ui::StatusBarStyle preferredStatusBarStyle() const override
    {
        return ui::StatusBarStyle::LightContent;
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // The back action: pops the screen once it has appeared.
    virtual void dismiss();
    // Ends editing in the screen's view (the keyboard hides); screens close
    // their own panels and pickers too. The tap on the background runs it.
    virtual void clearKeyboard();
    // Hooks of the keyboard notifications, after the base's lift.
    virtual void keyboardWillShow(const core::Notification& notification);
    virtual void keyboardWillHide(const core::Notification& notification);
    virtual void keyboardWasChange(const core::Notification& notification);

    // Places the tap-to-dismiss control behind the view's subviews.
    void setControlView(ui::View* view);

    // A spinner with the text, until it is hidden (hide, hideHud or hideLoadingHud).
    std::shared_ptr<ui::Hud> showHudWithString(const std::string& text);
    // A text toast 50 points below the centre, gone after the seconds.
    void showText(const std::string& text, int seconds = 2);
    // "请求失败..." while the network is reachable, "请检查网络..." when it is not.
    void showNetworkFailure();
    void hideHud();
    void hideLoadingHud();

    void showNoDataView();
    void hideNodataView();
    // Builds the hidden, detached empty-list placeholder into blankView.
    void showBlankView();

    void pushNewViewController(ui::ViewControllerPtr screen);
    // Whether the screen is the top of its navigation stack and presents
    // nothing. Actions that open a screen do nothing otherwise, so a second
    // tap while the first one's screen comes in opens nothing more.
    [[nodiscard]] bool isInFront() const;
    // Opens a "tel:" link as the phone does when a page links to it, so
    // that the phone asks before calling: the link loads in a hidden web
    // view of zero size in the screen's view (one per screen, made on the
    // first call).
    void callThroughWebView(const std::string& telLink);
    // Calls the customer-service number through callThroughWebView.
    void callServicePhone();
    // The right bar button of the order and product screens: the picture
    // "yuye", 25 by 50 points, calling customer service on touch-down.
    void setCallBarButton();
    // A left bar button with the title and the pull-down arrow.
    void setNavgationStationTitle(const std::string& title, std::function<void()> action);
    // The right bar button of a screen that continues a flow ("下一步"): the
    // title in the system font of 14 points, `width` by 50 points, firing on
    // touch-down; the action runs while the screen lives.
    template <typename Screen>
    std::shared_ptr<ui::Button> setRightFlowButton(const std::string& title, double width, ui::Color color,
                                                   void (Screen::*action)())
    {
        auto button = makeFlowButton(title, width, color);
        addAction(*button, action, ui::TouchDown);
        navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(button));
        return button;
    }
    // A bar item showing the two images; without a live target it does nothing.
    [[nodiscard]] static ui::BarButtonItemPtr createNavBtnItem(core::Owner target,
                                                               const std::string& normal,
                                                               const std::string& highlight,
                                                               std::function<void()> action);

    [[nodiscard]] const std::shared_ptr<ui::Control>& ctrlView() const { return ctrlView_; }
    [[nodiscard]] const std::shared_ptr<ui::ImageView>& nodataImage() const { return nodataImage_; }
    [[nodiscard]] const ui::ViewPtr& blankView() const { return blankView_; }
    [[nodiscard]] bool viewDidApper() const { return viewDidApper_; }

    // The space kept between the lifted field and the keyboard.
    static constexpr double kKeyboardGap = 10;

protected:
    // Sends the endpoint's request for this screen: see ZQRequest.h. Make a
    // fresh endpoint (Endpoint::create()) for each request when two of them
    // can be in flight; a kept endpoint's answer object is refilled by each
    // answer.
    template <typename Endpoint>
    void send(const std::shared_ptr<Endpoint>& endpoint, ZQRequest<Endpoint> request)
    {
        std::weak_ptr<Endpoint> sent = endpoint;
        auto answered = [sent, valid = std::move(request.valid), invalid = std::move(request.invalid)](bool ok) {
            auto answer = sent.lock();
            const auto& run = ok ? valid : invalid;
            if (answer && run) {
                run(*answer);
            }
        };
        sendRequest(*endpoint, {std::move(request.spinner), std::move(answered), std::move(request.failed),
                                std::move(request.ended), request.quiet});
    }

    // The signed-in person's token, which the account's requests carry.
    [[nodiscard]] static const core::Value& token();

    // How far the view moves up while the keyboard, its top edge at
    // `keyboardTop` in window coordinates, shows for `field` (the field as it
    // stands with the view at rest): by default just enough to leave
    // kKeyboardGap between the two; 0 keeps the view in place. A screen
    // with a lift of its own returns it here.
    [[nodiscard]] virtual double keyboardLift(const ui::View& field, double keyboardTop);

    // This screen as one of its interfaces, for the views that hold their
    // delegate or data source weakly. Fails loudly when the screen does not
    // implement it.
    template <typename Interface>
    [[nodiscard]] std::shared_ptr<Interface> as()
    {
        auto self = std::dynamic_pointer_cast<Interface>(shared_from_this());
        if (!self) {
            throw std::logic_error(className() + " does not implement the interface it hands out");
        }
        return self;
    }

    // Runs `action` with this screen while it is alive; for request
    // callbacks, timers and alert buttons.
    template <typename Screen, typename... Args>
    [[nodiscard]] std::function<void(Args...)> whileAlive(void (Screen::*action)(Args...))
    {
        return core::whileAlive(sharedAs<Screen>(), action);
    }
    // The control's events run this screen's operation while it is alive.
    template <typename Screen>
    void addAction(ui::Control& control, void (Screen::*action)(), unsigned events = ui::TouchUpInside)
    {
        control.addTarget(weak_from_this(), [this, action](ui::Control&) { (static_cast<Screen*>(this)->*action)(); },
                          events);
    }
    template <typename Screen>
    [[nodiscard]] std::shared_ptr<Screen> sharedAs()
    {
        return std::static_pointer_cast<Screen>(shared_from_this());
    }

private:
    // ZQRequest without its endpoint type.
    struct SentRequest {
        std::string spinner;
        std::function<void(bool valid)> answered;
        std::function<void(const net::Error&)> failed;
        std::function<void()> ended;
        bool quiet = false;
    };

    void sendRequest(ZQHttpModel& endpoint, SentRequest request);
    [[nodiscard]] static std::shared_ptr<ui::Button> makeFlowButton(const std::string& title, double width,
                                                                    ui::Color color);
    void registerKeyboardEvent();
    // Lifts the view for the field being edited in it, or puts it back.
    void liftForKeyboard(const core::Notification& notification);
    void lowerAfterKeyboard();

    std::shared_ptr<ui::Control> ctrlView_;
    std::shared_ptr<ui::ImageView> nodataImage_;
    ui::ViewPtr blankView_;
    bool viewDidApper_ = false;
    std::vector<core::NotificationCenter::Token> keyboardObservers_;
    // The view's y before the keyboard lifted it; none while it rests.
    std::optional<double> restingY_;
    std::weak_ptr<web::WebView> phoneCallView_;
};
