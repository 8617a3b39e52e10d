/*
 * Swaps and shows the window's root screen, driving the old and new roots' appearance calls. It
 * finds the screen a person sees by walking presentations and containers. It tracks the first
 * responder, showing or hiding the keyboard to match that view's input traits, and queues alerts
 * with the front one showing. Taps and drags go through hit testing, except while an alert is open
 * or the application ignores interaction events.
 */
#include "platform/ui/Window.h"

#include "platform/core/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace ui {

Window::Window(Rect frame) : View(frame) {}

Window::~Window()
{
    // The application keeps a plain pointer to its key window, so a dying key window must clear
    // it.
    auto& app = Application::shared();
    if (app.keyWindow_ == this) {
        app.keyWindow_ = nullptr;
    }
}

void Window::setRootViewController(std::shared_ptr<ViewController> root)
{
    if (root == root_) {
        return;
    }
    auto old = std::move(root_);
    root_ = std::move(root);
    if (old && visible_) {
        old->beginAppearanceTransition(false, false);
    }
    if (old && old->isViewLoaded()) {
        // The old root's views and those presented over it leave the window.
        for (ViewController* p = old.get(); p; p = p->presentedViewController()) {
            if (p->isViewLoaded()) {
                p->view()->removeFromSuperview();
            }
        }
    }
    if (root_ && visible_) {
        auto view = root_->sharedView();
        view->setFrame(bounds());
        insertSubview(view, 0);
        root_->beginAppearanceTransition(true, false);
    }
    // Both will- calls come before both did- calls: old will-disappear, new will-appear, old
    // did-disappear, new did-appear.
    if (old) {
        old->endAppearanceTransition();
    }
    if (root_ && visible_) {
        root_->endAppearanceTransition();
    }
}

void Window::makeKeyAndVisible()
{
    // The window becomes key on every call, but the root is installed only once, when the window
    // first turns visible.
    Application::shared().keyWindow_ = this;
    if (visible_) {
        return;
    }
    visible_ = true;
    if (!root_) {
        return;
    }
    auto view = root_->sharedView();
    view->setFrame(bounds());
    insertSubview(view, 0);
    root_->beginAppearanceTransition(true, false);
    root_->endAppearanceTransition();
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow() == this; }

ViewController* Window::topViewController() const
{
    ViewController* top = root_.get();
    while (top) {
        // A presented screen covers its presenter's containers, so it is followed first; a screen
        // that reports itself as presented is not followed, which keeps the walk from looping.
        if (auto* presented = top->presentedViewController(); presented && presented != top) {
            top = presented;
        } else if (auto* nav = dynamic_cast<NavigationController*>(top); nav && nav->topViewController()) {
            top = nav->topViewController();
        } else if (auto* tabs = dynamic_cast<TabBarController*>(top); tabs && tabs->selectedViewController()) {
            top = tabs->selectedViewController();
        } else {
            break;
        }
    }
    return top;
}

bool Window::makeFirstResponder(View* view)
{
    if (firstResponder_ == view) {
        return true;
    }
    if (View* old = firstResponder_) {
        // The pointer is cleared before didResignFirstResponder runs, so the resigning view no
        // longer finds itself as first responder.
        firstResponder_ = nullptr;
        old->didResignFirstResponder();
    }
    firstResponder_ = view;
    // The view must not be null. One with input traits shows the keyboard with those traits at the
    // main screen's size; any other view hides it.
    view->didBecomeFirstResponder();
    if (const auto* traits = view->inputTraits()) {
        keyboard_.show(Screen::main().bounds().size, *traits);
    } else {
        keyboard_.hide(Screen::main().bounds().size);
    }
    return true;
}

void Window::clearFirstResponder()
{
    View* old = firstResponder_;
    if (!old) {
        return;
    }
    firstResponder_ = nullptr;
    old->didResignFirstResponder();
    keyboard_.hide(Screen::main().bounds().size);
}

void Window::enqueueAlert(AlertPtr alert)
{
    // An alert already queued is not added twice.
    if (std::find(alerts_.begin(), alerts_.end(), alert) != alerts_.end()) {
        return;
    }
    alerts_.push_back(std::move(alert));
}

void Window::removeAlert(const Alert* alert)
{
    std::erase_if(alerts_, [alert](const auto& a) { return a.get() == alert; });
}

bool Window::takesTouchesNow() const
{
    if (currentAlert()) {
        core::Log::line("The touch went to the open alert \"" + currentAlert()->title() + "\"");
        return false;
    }
    return !Application::shared().isIgnoringInteractionEvents();
}

namespace {

// Holds the view and its superviews alive: a handler may remove the views
// a touch passes through.
std::vector<ViewPtr> holdChain(View* hit)
{
    std::vector<ViewPtr> chain;
    for (View* v = hit; v; v = v->superview()) {
        if (auto shared = v->sharedSelf()) {
            chain.push_back(std::move(shared));
        }
    }
    return chain;
}

} // namespace

View* Window::sendTap(Point point)
{
    if (!takesTouchesNow()) {
        return nullptr;
    }
    View* hit = hitTest(point);
    if (!hit) {
        return nullptr;
    }
    // The chain lives until touchesEnded has run, so views a handler removes stay alive while the
    // touch still reaches them.
    const auto chain = holdChain(hit);
    hit->touchesBegan(Touch(Touch::Phase::Began, point, point));
    View* taken = nullptr;
    // Each candidate gets the point in its own coordinates; when the hit view declines, its
    // superview is asked, and so on until one accepts.
    for (View* v = hit; v && !taken; v = v->superview()) {
        if (v->handleTap(v->convertPointFrom(point, this))) {
            taken = v;
        }
    }
    hit->touchesEnded(Touch(Touch::Phase::Ended, point, point));
    return taken;
}

View* Window::sendDrag(const std::vector<Point>& path)
{
    if (path.empty() || !takesTouchesNow()) {
        return nullptr;
    }
    View* hit = hitTest(path.front());
    if (!hit) {
        return nullptr;
    }
    const auto chain = holdChain(hit);
    hit->touchesBegan(Touch(Touch::Phase::Began, path.front(), path.front()));
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Each move carries its point and the one before it: a path a, b, c gives Began at a,
        // Moved b from a, Moved c from b, then Ended at c from b; a one-point path begins and ends
        // at a.
        hit->touchesMoved(Touch(Touch::Phase::Moved, path[i], path[i - 1]));
    }
    const Point last = path.back();
    hit->touchesEnded(Touch(Touch::Phase::Ended, last, path.size() > 1 ? path[path.size() - 2] : last));
    return hit;
}

} // namespace ui
