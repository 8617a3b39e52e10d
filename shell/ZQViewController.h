#pragma once

#include "platform/core/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/core/Owner.h"

#include <functional>
#include <memory>
#include <string>

// The base of nearly every screen: the bar look on each appearance, a
// tap-to-dismiss control behind the screen's views, the spinner and toast
// overlays, the empty-list placeholder and the back action that the
// navigation controller's arrow sends.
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
    // Ends editing in the screen's view; screens close their own panels too.
    virtual void clearKeyboard();
    void hideKeyboard();
    virtual void keyboardWillShow(const core::Notification& notification);
    virtual void keyboardWillHide(const core::Notification& notification);
    virtual void keyboardWasChange(const core::Notification& notification);

    // Places the tap-to-dismiss control behind the view's subviews.
    void setControlView(ui::View* view);

    // A spinner with the text, until hideHud or hideLoadingHud.
    void showHudWithString(const std::string& text);
    // A text toast 50 points below the centre, gone after the seconds.
    void showText(const std::string& text, int seconds = 2);
    void hideHud();
    void hideLoadingHud();

    void showNoDataView();
    void hideNodataView();
    // Builds the hidden, detached empty-list placeholder into blankView.
    void showBlankView();

    void pushNewViewController(ui::ViewControllerPtr screen);
    // A left bar button with the title and the pull-down arrow.
    void setNavgationStationTitle(const std::string& title, std::function<void()> action);
    // A bar item showing the two images; without a live target it does nothing.
    [[nodiscard]] static ui::BarButtonItemPtr createNavBtnItem(core::Owner target,
                                                               const std::string& normal,
                                                               const std::string& highlight,
                                                               std::function<void()> action);

    [[nodiscard]] const std::shared_ptr<ui::Control>& ctrlView() const { return ctrlView_; }
    [[nodiscard]] const std::shared_ptr<ui::ImageView>& nodataImage() const { return nodataImage_; }
    [[nodiscard]] const ui::ViewPtr& blankView() const { return blankView_; }
    [[nodiscard]] bool viewDidApper() const { return viewDidApper_; }

protected:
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
    void registerKeyboardEvent();

    std::shared_ptr<ui::Control> ctrlView_;
    std::shared_ptr<ui::ImageView> nodataImage_;
    ui::ViewPtr blankView_;
    bool viewDidApper_ = false;
    std::vector<core::NotificationCenter::Token> keyboardObservers_;
};
