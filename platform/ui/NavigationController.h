#pragma once

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace ui {

// A stack of screens under a navigation bar. Push and pop are virtual so
// that the app's own navigation controller can add to them. A push onto a
// controller on screen loads the pushed view and calls its will-appear
// before it returns; did-appear follows after the transition.
class NavigationController : public ViewController {
public:
    explicit NavigationController(ViewControllerPtr root);
    [[nodiscard]] std::string className() const override { return "NavigationController"; }

    [[nodiscard]] const std::vector<ViewControllerPtr>& viewControllers() const { return childViewControllers(); }
    [[nodiscard]] ViewController* topViewController() const;
    void setViewControllers(std::vector<ViewControllerPtr> screens, bool animated);

    virtual void pushViewController(ViewControllerPtr screen, bool animated);
    // The popped screen (null at the root).
    virtual ViewControllerPtr popViewControllerAnimated(bool animated);
    virtual std::vector<ViewControllerPtr> popToRootViewControllerAnimated(bool animated);
    virtual std::vector<ViewControllerPtr> popToViewController(const ViewController* screen, bool animated);

    [[nodiscard]] NavigationBar& navigationBar();
    [[nodiscard]] bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);

    // The swipe from the left edge: pops when enabled, the stack has two
    // screens or more and the delegate (held weakly) agrees.
    [[nodiscard]] GestureRecognizer& interactivePopGestureRecognizer() { return *popGesture_; }
    bool performInteractivePop();

    [[nodiscard]] TabBarItem& tabBarItemShown() override;
    void loadView() override;
    void viewDidLayoutSubviews() override;

protected:
    [[nodiscard]] std::vector<ViewController*> appearanceChildren() const override;
    void installVisibleChildren() override;

private:
    // Moves from the shown top screen to the new top (after the stack changed).
    void transitionTo(ViewController* from, std::vector<ViewControllerPtr> leaving, bool animated);
    void layoutTop();
    void refreshBar();
    void setStack(std::vector<ViewControllerPtr> stack);
    [[nodiscard]] Rect contentFrame(const ViewController& screen) const;

    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<GestureRecognizer> popGesture_;
    bool barHidden_ = false;
    std::vector<ViewControllerPtr> leaving_; // popped screens kept until their transition ends
};

} // namespace ui
