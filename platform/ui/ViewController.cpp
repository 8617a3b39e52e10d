/*
 * Implements screens: a screen loads its root view on first use, owns child screens while each
 * child points back to its parent, and keeps its presented screen and presenting host on the
 * outermost screen of its parent chain. Appearance callbacks come in pairs:
 * beginAppearanceTransition sends the will-callbacks down through the children and
 * endAppearanceTransition the did-callbacks. Presentation and dismissal call them around the
 * host's Transition, whose finishing step runs after the animation or at once. Dismissal keeps the
 * screen being removed in dismissing_ until finishPresentation takes its views out of the window.
 */
#include "platform/ui/ViewController.h"

#include "platform/core/Log.h"
#include "platform/ui/Layout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

std::string nameOf(const ViewController* screen)
{
    // Angle brackets around the class name, or (null), for the warnings below.
    return screen ? "<" + screen->className() + ">" : std::string("(null)");
}

} // namespace

ViewController::ViewController(std::string layoutName) : layoutName_(std::move(layoutName)) {}

ViewController::~ViewController()
{
    if (view_ && view_->viewController_ == this) {
        view_->viewController_ = nullptr;
    }
    // Children and the presented screen may be owned elsewhere, so their links back to this screen
    // are cleared rather than left pointing at it.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
    if (presented_) {
        presented_->presenting_ = nullptr;
    }
    // Hooks are moved out first, so each registered hook runs once and one added during the loop
    // does not run here.
    const auto hooks = std::move(destructionHooks_);
    for (const auto& hook : hooks) {
        hook();
    }
}

View* ViewController::view() { return sharedView().get(); }

ViewPtr ViewController::sharedView()
{
    // loading_ guards re-entry: asking for the view from inside loadView returns null instead of
    // loading again.
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        // A loadView override that sets no view still gets a full-screen one before viewDidLoad,
        // without the white background the default loadView gives.
        if (!view_) {
            setView(std::make_shared<View>(Screen::main().bounds()));
        }
        loading_ = false;
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(ViewPtr view)
{
    // The old view is let go only if it still points to this screen, so a view handed to another
    // screen keeps its new owner.
    if (view_ && view_->viewController_ == this) {
        view_->viewController_ = nullptr;
    }
    view_ = std::move(view);
    if (view_) {
        view_->viewController_ = this;
    }
}

void ViewController::loadView()
{
    // With no layout name, or a null from Layout::load, a white full-screen view is used.
    ViewPtr view = layoutName_.empty() ? nullptr : Layout::load(layoutName_, *this);
    if (!view) {
        view = std::make_shared<View>(Screen::main().bounds());
        view->setBackgroundColor(Color::white());
    }
    setView(std::move(view));
}

void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}
void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}

void ViewController::setTitle(std::string title)
{
    title_ = std::move(title);
    navigationItem_.setTitle(title_);
    tabBarItem_.setTitle(title_);
}

void ViewController::addChildViewController(ViewControllerPtr child)
{
    if (!child || child.get() == this) {
        return;
    }
    // A child is first taken from any old parent, so it never sits in two child lists.
    child->removeFromParentViewController();
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController()
{
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    // Keep this screen alive until the call is over.
    auto self = shared_from_this();
    std::erase_if(siblings, [this](const auto& c) { return c.get() == this; });
    parent_ = nullptr;
}

void ViewController::setChildren(std::vector<ViewControllerPtr> children)
{
    for (auto& old : children_) {
        // Old children left out of the new list lose their parent, unless another parent has taken
        // them meanwhile.
        if (std::find(children.begin(), children.end(), old) == children.end() && old->parent_ == this) {
            old->parent_ = nullptr;
        }
    }
    for (auto& child : children) {
        // New children are first removed from any other parent.
        if (child->parent_ && child->parent_ != this) {
            child->removeFromParentViewController();
        }
        child->parent_ = this;
    }
    children_ = std::move(children);
}

void ViewController::showOnlyChildView(ViewController& visible, const View* bar)
{
    for (const auto& child : children_) {
        // Hides every other loaded child view that sits in this screen's view; the visible one
        // goes below the bar, or on top when the bar is not a subview.
        if (child.get() != &visible && child->isViewLoaded() && child->view_->superview() == view_.get()) {
            child->view_->removeFromSuperview();
        }
    }
    auto shown = visible.sharedView();
    if (shown->superview() != view_.get()) {
        view_->insertSubviewBelow(shown, bar);
    }
}

NavigationController* ViewController::navigationController() const
{
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (auto* nav = dynamic_cast<NavigationController*>(p)) {
            return nav;
        }
    }
    return nullptr;
}

TabBarController* ViewController::tabBarController() const
{
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (auto* tabs = dynamic_cast<TabBarController*>(p)) {
            return tabs;
        }
    }
    return nullptr;
}

ViewController* ViewController::outermost()
{
    ViewController* top = this;
    while (top->parent_) {
        top = top->parent_;
    }
    return top;
}

ViewController* ViewController::presentedViewController() const
{
    // Presentation lives on the outermost screen, so a child inside containers answers for the
    // whole parent chain.
    return const_cast<ViewController*>(this)->outermost()->presented_.get();
}

ViewController* ViewController::presentingViewController() const
{
    return const_cast<ViewController*>(this)->outermost()->presenting_;
}

ViewControllerPtr ViewController::sharedPresented() const
{
    return const_cast<ViewController*>(this)->outermost()->presented_;
}

std::vector<ViewController*> ViewController::appearanceChildren() const
{
    std::vector<ViewController*> list;
    for (const auto& child : children_) {
        list.push_back(child.get());
    }
    return list;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        // A screen already on screen gets no second viewWillAppear.
        if (isOnScreen()) {
            return;
        }
        loadViewIfNeeded();
        installVisibleChildren();
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
        for (auto* child : appearanceChildren()) {
            child->beginAppearanceTransition(true, animated);
        }
        // The layout pass of an appearance.
        view_->setNeedsLayout();
        // setNeedsLayout forces the pass even when no size changed, and layoutIfNeeded runs it
        // before this call returns rather than on the next run-loop turn.
        view_->layoutIfNeeded();
        return;
    }
    if (!isOnScreen()) {
        return;
    }
    appearance_ = Appearance::Disappearing;
    appearanceAnimated_ = animated;
    viewWillDisappear(animated);
    for (auto* child : appearanceChildren()) {
        child->beginAppearanceTransition(false, animated);
    }
}

void ViewController::endAppearanceTransition()
{
    // A strong reference, when one exists, keeps the screen alive while the did-callbacks run,
    // since they may drop its last owner.
    auto keepAlive = weak_from_this().lock();
    // Only a screen in mid-transition finishes; a second end call does nothing, and its children
    // are not visited either.
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    for (auto* child : appearanceChildren()) {
        child->endAppearanceTransition();
    }
}

void ViewController::presentViewController(ViewControllerPtr screen, bool animated, std::function<void()> completion)
{
    if (!screen) {
        return;
    }
    ViewController* host = outermost();
    // A pending transition is finished first, so an animating presentation or dismissal completes
    // before the check below.
    host->transition_.finishNow();
    if (host->presented_) {
        // One presented screen per host; a second request logs and returns without calling
        // completion.
        core::Log::line("Warning: Attempt to present " + nameOf(screen.get()) + " on " + nameOf(this) +
                        " which is already presenting " + nameOf(host->presented_.get()));
        return;
    }
    // The presenting screen must already be in a window; its view is not loaded just for this
    // check.
    Window* window = isViewLoaded() ? view_->window() : nullptr;
    if (!window) {
        core::Log::line("Warning: Attempt to present " + nameOf(screen.get()) + " on " + nameOf(this) +
                        " whose view is not in the window hierarchy!");
        return;
    }
    // Links are set before the callbacks, so the new screen can already read
    // presentingViewController in viewWillAppear.
    host->presented_ = screen;
    screen->presenting_ = host;
    auto view = screen->sharedView();
    // The presented view covers the whole window and goes on top of everything in it.
    view->setFrame(window->bounds());
    window->addSubview(view);
    host->beginAppearanceTransition(false, animated);
    screen->beginAppearanceTransition(true, animated);
    // The step holds the screen weakly and checks it is still the one presented, so a dismissal
    // before the step ran makes it do nothing.
    std::weak_ptr<ViewController> weakScreen = screen;
    host->transition_.start(animated, host->weak_from_this(), [host, weakScreen, completion] {
        auto presented = weakScreen.lock();
        if (!presented || host->presented_ != presented) {
            return;
        }
        presented->endAppearanceTransition();
        host->endAppearanceTransition();
        // The covered screen is out of sight until the dismissal.
        if (host->view_) {
            host->view_->setHidden(true);
        }
        if (completion) {
            completion();
        }
    });
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    ViewController* top = outermost();
    // Works from either side: a host that presents dismisses its screen, and a presented screen
    // dismisses itself through its host.
    ViewController* host = top->presented_ ? top : top->presenting_;
    if (!host || !host->presented_) {
        return;
    }
    host->transition_.finishNow();
    // Finishing a pending transition can complete an earlier dismissal, so presented_ is checked
    // again.
    if (!host->presented_) {
        return;
    }
    // The presented screen and everything presented over it go together;
    // only the one on top has been on screen.
    ViewControllerPtr dismissed = host->presented_;
    ViewController* onTop = dismissed.get();
    // Walks to the top of a chain of presentations, finishing each pending transition; e.g. A
    // presents B presents C, dismissing from A makes C the one that gets the disappearance
    // callbacks.
    while (onTop->presented_) {
        onTop->transition_.finishNow();
        if (!onTop->presented_) {
            break;
        }
        onTop = onTop->presented_.get();
    }
    // dismissing_ keeps the dismissed screen alive, with its views in the window, until the
    // finishing step.
    host->dismissing_ = dismissed;
    host->presented_.reset();
    if (host->view_) {
        // The host's view, hidden when its presentation finished, shows again at once.
        host->view_->setHidden(false);
    }
    onTop->beginAppearanceTransition(false, animated);
    host->beginAppearanceTransition(true, animated);
    host->transition_.start(animated, host->weak_from_this(),
                            [host, onTop, completion] { host->finishPresentation(onTop, completion); });
}

void ViewController::finishPresentation(ViewController* onTop, const std::function<void()>& completion)
{
    // Moved out, so a second finishing step finds nothing and returns.
    ViewControllerPtr dismissed = std::move(dismissing_);
    if (!dismissed) {
        return;
    }
    onTop->endAppearanceTransition();
    endAppearanceTransition();
    // Every view of the presented chain leaves the window, not just the top one.
    for (ViewController* p = dismissed.get(); p; p = p->presented_.get()) {
        if (p->view_) {
            p->view_->removeFromSuperview();
        }
    }
    // Cleared after the callbacks, so viewDidDisappear could still read presentingViewController.
    dismissed->presenting_ = nullptr;
    if (completion) {
        completion();
    }
}

} // namespace ui
