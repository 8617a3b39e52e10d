/*
 * Runs a container screen that shows one child at a time with a TabBar along the bottom. loadView
 * makes the root view and the bar, routes the bar's taps to userTappedTab, then re-applies the
 * child list so the bar gets its items. The index selected_ is the state shared by every method:
 * setViewControllers, select and updateTabBarVisibility keep the bar's highlight and the installed
 * child view in line with it. Switching children on screen wraps the old and new views in
 * appearance transitions. Taps ask the delegate first; setSelectedIndex from code goes straight to
 * select and tells the delegate nothing.
 */
#include "platform/ui/TabBarController.h"

#include "platform/core/Owner.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace ui {

// The defaults let every tab be selected and do nothing after a selection.
bool TabBarControllerDelegate::tabBarControllerShouldSelect(TabBarController&, ViewController&) { return true; }
void TabBarControllerDelegate::tabBarControllerDidSelect(TabBarController&, ViewController&) {}

TabBarController::TabBarController() = default;

void TabBarController::loadView()
{
    // The root view takes the main screen's bounds.
    auto view = std::make_shared<View>(Screen::main().bounds());
    bar_ = std::make_shared<TabBar>();
    view->addSubview(bar_);
    // The handler reaches the controller through weak_from_this() passed to whileAlive, so the bar
    // does not hold the controller strongly.
    bar_->setTapHandler(core::whileAlive(weak_from_this(), [this](int index) { userTappedTab(index); }));
    setView(std::move(view));
    // Before loading, setViewControllers stops at the bar_ check, so re-running it with the
    // current children is what fills the new bar's items and selection.
    setViewControllers(childViewControllers());
}

TabBar& TabBarController::tabBar()
{
    // Loading first makes bar_ non-null before it is dereferenced.
    loadViewIfNeeded();
    return *bar_;
}

void TabBarController::setViewControllers(std::vector<ViewControllerPtr> screens)
{
    // Held: the new list may leave the old selection out.
    ViewControllerPtr old = selectedViewController() ? childViewControllers()[static_cast<std::size_t>(selected_)]
                                                     : nullptr;
    // Children are replaced now; `old` is a shared pointer, so the previous screen stays alive
    // until its view is taken down below.
    setChildren(std::move(screens));
    // An index past the new list falls back to the first tab: selected_ 3 with a two-screen list
    // becomes 0.
    if (selected_ >= static_cast<int>(childViewControllers().size())) {
        selected_ = 0;
    }
    // Without a loaded view there is no bar or child view to update yet.
    if (!bar_) {
        return;
    }
    std::vector<TabBarItem*> items;
    for (const auto& screen : childViewControllers()) {
        // The bar keeps raw pointers to each child's item, so this list is rebuilt whenever the
        // children change.
        items.push_back(&screen->tabBarItemShown());
    }
    bar_->setItems(std::move(items));
    bar_->setSelectedIndex(selected_);
    // The old view is removed only when the old screen is no longer the one selected; if it is
    // still selected at its index it stays in place.
    if (old && old.get() != selectedViewController() && old->isViewLoaded()) {
        old->beginAppearanceTransition(false, false);
        old->view()->removeFromSuperview();
        old->endAppearanceTransition();
    }
    // Off screen, the new selection is only recorded; no view is installed and no appearance calls
    // are made.
    if (isOnScreen()) {
        installVisibleChildren();
        if (auto* now = selectedViewController()) {
            now->beginAppearanceTransition(true, false);
            now->endAppearanceTransition();
        }
    }
}

ViewController* TabBarController::selectedViewController() const
{
    const auto& screens = childViewControllers();
    // A negative index, an index past the end or an empty list all give null.
    if (selected_ < 0 || selected_ >= static_cast<int>(screens.size())) {
        return nullptr;
    }
    return screens[static_cast<std::size_t>(selected_)].get();
}

std::vector<ViewController*> TabBarController::appearanceChildren() const
{
    // Only the selected child takes part in appearance forwarding; the other tabs get none.
    if (auto* selected = selectedViewController()) {
        return {selected};
    }
    return {};
}

bool TabBarController::barHiddenForSelection() const
{
    // Only a navigation controller as the selection can hide the bar.
    auto* nav = dynamic_cast<NavigationController*>(selectedViewController());
    if (!nav) {
        return false;
    }
    const auto& stack = nav->viewControllers();
    // The scan starts at 1, so the root of the stack never hides the bar even when flagged; any
    // flagged screen above it does, and so do screens pushed over it: a stack [root, A(flagged),
    // B] gives hidden.
    for (std::size_t i = 1; i < stack.size(); ++i) {
        if (stack[i]->hidesBottomBarWhenPushed) {
            return true;
        }
    }
    return false;
}

void TabBarController::updateTabBarVisibility()
{
    if (!bar_) {
        return;
    }
    // The bar is pinned to the bottom edge: bounds 320 by 568 give a bar frame at y 519, 49 high.
    const Rect b = view()->bounds();
    const bool hidden = barHiddenForSelection();
    bar_->setFrame({0, b.height() - kTabBarHeight, b.width(), kTabBarHeight});
    bar_->setHidden(hidden);
    bar_->setSelectedIndex(selected_);
    // Bringing the bar to the front keeps a child view installed later from covering it.
    view()->bringSubviewToFront(bar_.get());
    auto* selected = selectedViewController();
    if (!selected || !selected->isViewLoaded()) {
        return;
    }
    // Only a visible, opaque bar shortens the child: 568 becomes 519; a translucent or hidden bar
    // leaves the child the full height.
    const bool underBar = !hidden && !bar_->isTranslucent();
    selected->view()->setFrame({0, 0, b.width(), underBar ? b.height() - kTabBarHeight : b.height()});
}

void TabBarController::viewDidLayoutSubviews() { updateTabBarVisibility(); }

void TabBarController::installVisibleChildren()
{
    auto* selected = selectedViewController();
    if (!selected) {
        return;
    }
    // Fitting runs right after the selected view is installed, so it gets its frame and the bar's
    // state at once.
    showOnlyChildView(*selected, bar_.get());
    updateTabBarVisibility();
}

void TabBarController::select(int index)
{
    // Re-selecting the current tab or asking for an index out of range does nothing here.
    if (index == selected_ || index < 0 || index >= static_cast<int>(childViewControllers().size())) {
        return;
    }
    ViewController* old = selectedViewController();
    selected_ = index;
    // When not showing, only the index and the bar's highlight change.
    if (!isViewLoaded() || !isOnScreen()) {
        if (bar_) {
            bar_->setSelectedIndex(index);
        }
        return;
    }
    ViewController* now = selectedViewController();
    // The old screen is told it will disappear before the new view is installed, the new one that
    // it will appear once installed; the old view is then removed and both transitions end in the
    // same order.
    old->beginAppearanceTransition(false, false);
    installVisibleChildren();
    now->beginAppearanceTransition(true, false);
    if (old->isViewLoaded()) {
        old->view()->removeFromSuperview();
    }
    old->endAppearanceTransition();
    now->endAppearanceTransition();
}

void TabBarController::setSelectedIndex(int index) { select(index); }

void TabBarController::userTappedTab(int index)
{
    // The range is checked here as well because the screen is looked up before select runs.
    if (index < 0 || index >= static_cast<int>(childViewControllers().size())) {
        return;
    }
    // The screen is held as a shared pointer so it outlives delegate calls that might replace the
    // children.
    auto screen = childViewControllers()[static_cast<std::size_t>(index)];
    // The delegate is held weakly; once it is gone a tap selects with no callbacks.
    auto delegate = delegate_.lock();
    if (delegate && !delegate->tabBarControllerShouldSelect(*this, *screen)) {
        return;
    }
    select(index);
    // DidSelect is sent even when the tapped tab was already selected and select changed nothing.
    if (delegate) {
        delegate->tabBarControllerDidSelect(*this, *screen);
    }
}

} // namespace ui
