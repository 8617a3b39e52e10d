/*
 * Keeps the screen stack as the child view controllers, the last being the top and the only one
 * shown, under a navigation bar. Push, pop and replace each end any running transition, build the
 * new stack, install it through setStack, which also updates a tab bar controller, then let
 * transitionTo swap views and send appearance calls. The bar is rebuilt from the top two items on
 * every change, and its back action pops. layoutTop puts the bar under the status bar and the top
 * screen under or behind it.
 */
#include "platform/ui/NavigationController.h"

#include "platform/core/Owner.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

#include <algorithm>

namespace ui {

NavigationController::NavigationController(ViewControllerPtr root)
{
    if (root) {
        setChildren({std::move(root)});
    }
}

ViewController* NavigationController::topViewController() const
{
    const auto& stack = childViewControllers();
    return stack.empty() ? nullptr : stack.back().get();
}

TabBarItem& NavigationController::tabBarItemShown()
{
    auto& own = tabBarItem();
    const auto& stack = childViewControllers();
    // The controller's own tab item wins when it has a title or image; otherwise the root screen's
    // item is shown.
    if (!own.title().empty() || own.image() || stack.empty()) {
        return own;
    }
    return stack.front()->tabBarItem();
}

void NavigationController::loadView()
{
    auto view = std::make_shared<View>(Screen::main().bounds());
    bar_ = std::make_shared<NavigationBar>();
    view->addSubview(bar_);
    popGesture_ = std::make_shared<GestureRecognizer>();
    view->addGestureRecognizer(popGesture_);
    setView(std::move(view));
}

NavigationBar& NavigationController::navigationBar()
{
    // bar_ is null until loadView runs, so the view is loaded before the bar is handed out.
    loadViewIfNeeded();
    return *bar_;
}

std::vector<ViewController*> NavigationController::appearanceChildren() const
{
    if (auto* top = topViewController()) {
        return {top};
    }
    return {};
}

void NavigationController::installVisibleChildren()
{
    auto* top = topViewController();
    if (!top) {
        return;
    }
    showOnlyChildView(*top, bar_.get());
    layoutTop();
    refreshBar();
}

Rect NavigationController::contentFrame(const ViewController& screen) const
{
    const Rect b = const_cast<NavigationController*>(this)->view()->bounds();
    // Example: status bar 20 plus bar 44 puts an opaque-bar screen at y 64, height 667 - 64 = 603
    // on a 667 view.
    if (barHidden_ || ((screen.edgesForExtendedLayout & EdgeTop) && bar_->isTranslucent())) {
        return b;
    }
    const double top = bar_->frame().maxY();
    return {0, top, b.width(), b.height() - top};
}

void NavigationController::layoutTop()
{
    const Rect b = view()->bounds();
    const double statusBar = Application::shared().isStatusBarHidden() ? 0 : kStatusBarHeight;
    bar_->setFrame({0, statusBar, b.width(), kNavigationBarHeight});
    bar_->setHidden(barHidden_);
    // Only a loaded top view is resized; one loaded later is framed by layoutTop in transitionTo.
    if (auto* top = topViewController(); top && top->isViewLoaded()) {
        top->view()->setFrame(contentFrame(*top));
    }
}

void NavigationController::viewDidLayoutSubviews() { layoutTop(); }

void NavigationController::refreshBar()
{
    if (!isViewLoaded()) {
        return;
    }
    const auto& stack = childViewControllers();
    NavigationItem* topItem = stack.empty() ? nullptr : &stack.back()->navigationItem();
    // The back item is the screen just below the top; with one screen there is none, so no back
    // button.
    NavigationItem* backItem = stack.size() >= 2 ? &stack[stack.size() - 2]->navigationItem() : nullptr;
    bar_->showItems(topItem, backItem, core::whileAlive(weak_from_this(), [this] { popViewControllerAnimated(true); }));
}

void NavigationController::setStack(std::vector<ViewControllerPtr> stack)
{
    setChildren(std::move(stack));
    if (auto* tabs = tabBarController()) {
        tabs->updateTabBarVisibility();
    }
}

void NavigationController::transitionTo(ViewController* from, std::vector<ViewControllerPtr> leaving, bool animated)
{
    ViewController* to = topViewController();
    // Off screen there are no appearance calls or animation: leaving views still attached here are
    // removed and the bar is updated.
    if (!isViewLoaded() || !isOnScreen()) {
        for (const auto& gone : leaving) {
            if (gone->isViewLoaded() && gone->view()->superview() == view()) {
                gone->view()->removeFromSuperview();
            }
        }
        refreshBar();
        return;
    }
    refreshBar();
    // Same top, for instance after replacing only screens below it, or an empty stack: only the
    // bar changes.
    if (from == to || !to) {
        return;
    }
    auto toView = to->sharedView();
    // Inserted below the bar so the bar stays above the content.
    view()->insertSubviewBelow(toView, bar_.get());
    layoutTop();
    if (from) {
        from->beginAppearanceTransition(false, animated);
    }
    to->beginAppearanceTransition(true, animated);
    // The completion captures raw from and to pointers, so leaving_ keeps popped controllers alive
    // until it runs.
    leaving_ = std::move(leaving);
    transition().start(animated, weak_from_this(), [this, from, to] {
        if (from) {
            // Checked at completion time: a screen that became top again keeps its view.
            if (from != topViewController() && from->isViewLoaded()) {
                from->view()->removeFromSuperview();
            }
            from->endAppearanceTransition();
        }
        to->endAppearanceTransition();
        leaving_.clear();
    });
}

void NavigationController::pushViewController(ViewControllerPtr screen, bool animated)
{
    if (!screen) {
        return;
    }
    // A screen already in the stack is ignored, so none appears twice.
    if (std::find(childViewControllers().begin(), childViewControllers().end(), screen) !=
        childViewControllers().end()) {
        return;
    }
    // Ends any running transition before the stack is read, so from is the screen actually shown.
    transition().finishNow();
    ViewController* from = topViewController();
    auto stack = childViewControllers();
    stack.push_back(std::move(screen));
    setStack(std::move(stack));
    transitionTo(from, {}, animated);
}

ViewControllerPtr NavigationController::popViewControllerAnimated(bool animated)
{
    transition().finishNow();
    auto stack = childViewControllers();
    // The root is never popped: fewer than two screens returns null.
    if (stack.size() < 2) {
        return nullptr;
    }
    ViewControllerPtr popped = stack.back();
    stack.pop_back();
    setStack(std::move(stack));
    // Passing the popped screen in leaving keeps it alive through the transition.
    transitionTo(popped.get(), {popped}, animated);
    return popped;
}

std::vector<ViewControllerPtr> NavigationController::popToViewController(const ViewController* screen, bool animated)
{
    transition().finishNow();
    auto stack = childViewControllers();
    auto it = std::find_if(stack.begin(), stack.end(), [&](const auto& s) { return s.get() == screen; });
    // Not found, or already the top: nothing to pop.
    if (it == stack.end() || it + 1 == stack.end()) {
        return {};
    }
    std::vector<ViewControllerPtr> popped(it + 1, stack.end());
    stack.erase(it + 1, stack.end());
    // Stack A B C D popped to B gives C D; only D was shown, so D is the from screen.
    ViewController* from = popped.back().get();
    setStack(std::move(stack));
    transitionTo(from, popped, animated);
    return popped;
}

std::vector<ViewControllerPtr> NavigationController::popToRootViewControllerAnimated(bool animated)
{
    const auto& stack = childViewControllers();
    if (stack.empty()) {
        return {};
    }
    return popToViewController(stack.front().get(), animated);
}

void NavigationController::setViewControllers(std::vector<ViewControllerPtr> screens, bool animated)
{
    transition().finishNow();
    ViewController* from = topViewController();
    std::vector<ViewControllerPtr> leaving;
    for (const auto& old : childViewControllers()) {
        // Screens kept in the new list stay; only dropped ones are leaving.
        if (std::find(screens.begin(), screens.end(), old) == screens.end()) {
            leaving.push_back(old);
        }
    }
    setStack(std::move(screens));
    transitionTo(from, std::move(leaving), animated);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    barHidden_ = hidden;
    // Before the view loads only the flag is stored; layoutTop applies it when layout runs.
    if (isViewLoaded()) {
        layoutTop();
    }
}

bool NavigationController::performInteractivePop()
{
    // Loads the view so popGesture_ exists before it is asked.
    loadViewIfNeeded();
    if (childViewControllers().size() < 2 || !popGesture_->shouldBegin()) {
        return false;
    }
    popViewControllerAnimated(true);
    return true;
}

} // namespace ui
