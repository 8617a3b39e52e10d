#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class NavigationController;
class TabBarController;
class ViewController;

using ViewControllerPtr = std::shared_ptr<ViewController>;

// Edges under which a screen's view extends (combine with |).
enum RectEdge : unsigned { EdgeNone = 0, EdgeTop = 1, EdgeLeft = 2, EdgeBottom = 4, EdgeRight = 8, EdgeAll = 15 };

enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve };

// Where a screen is in its appearance.
enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

// A screen. Held by std::shared_ptr (containers own their children, a
// presenting screen owns the one it presents; back-pointers are plain).
// The view is loaded on first access: loadView, then viewDidLoad. The
// lifecycle calls come in the platform's order on push, pop, present,
// dismiss, tab switches and window root changes; an animated transition
// takes kTransitionDurationMs of clock time between will- and did-.
class ViewController : public std::enable_shared_from_this<ViewController>, public LayoutOwner {
public:
    // The one initialiser: the layout of that name (from resources/layouts)
    // becomes the view when it loads; none: a plain view of the screen's size.
    explicit ViewController(std::string layoutName = {});
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    [[nodiscard]] virtual std::string className() const { return "ViewController"; }
    [[nodiscard]] const std::string& layoutName() const { return layoutName_; }
    // Actions bound from the layout hold the screen weakly.
    [[nodiscard]] core::Owner actionOwner() const override { return weak_from_this(); }

    // The view, loaded on first access.
    [[nodiscard]] View* view();
    [[nodiscard]] ViewPtr sharedView();
    void loadViewIfNeeded() { (void)sharedView(); }
    [[nodiscard]] bool isViewLoaded() const { return static_cast<bool>(view_); }
    void setView(ViewPtr view);

    // Lifecycle, for screens to override (call the base first).
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    [[nodiscard]] Appearance appearance() const { return appearance_; }
    [[nodiscard]] bool isOnScreen() const
    {
        return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared;
    }

    // The title also names the navigation and tab bar items.
    [[nodiscard]] const std::string& title() const { return title_; }
    void setTitle(std::string title);
    [[nodiscard]] NavigationItem& navigationItem() { return navigationItem_; }
    [[nodiscard]] TabBarItem& tabBarItem() { return tabBarItem_; }
    // The item the tab bar shows for this screen (a navigation controller
    // without an item of its own shows its root screen's).
    [[nodiscard]] virtual TabBarItem& tabBarItemShown() { return tabBarItem_; }

    // Relations.
    [[nodiscard]] ViewController* parentViewController() const { return parent_; }
    [[nodiscard]] const std::vector<ViewControllerPtr>& childViewControllers() const { return children_; }
    void addChildViewController(ViewControllerPtr child);
    void removeFromParentViewController();
    [[nodiscard]] NavigationController* navigationController() const;
    [[nodiscard]] TabBarController* tabBarController() const;
    // The screen presented over this one's outermost container, and the one
    // that presents it.
    [[nodiscard]] ViewController* presentedViewController() const;
    [[nodiscard]] ViewController* presentingViewController() const;
    [[nodiscard]] ViewControllerPtr sharedPresented() const;

    // Presentation. A screen that already presents, or whose view is not in
    // a window, presents nothing (with a log line). Dismissing from a
    // presenting screen or from anywhere inside the presented one closes
    // the presentation; dismissing when nothing is presented does nothing.
    void presentViewController(ViewControllerPtr screen, bool animated, std::function<void()> completion = {});
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});

    // Flags the screens set.
    bool hidesBottomBarWhenPushed = false;
    unsigned edgesForExtendedLayout = EdgeAll;
    bool extendedLayoutIncludesOpaqueBars = false;
    bool automaticallyAdjustsScrollViewInsets = true;
    bool modalPresentationCapturesStatusBarAppearance = false;
    ModalTransitionStyle modalTransitionStyle = ModalTransitionStyle::CoverVertical;
    [[nodiscard]] virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    [[nodiscard]] virtual bool prefersStatusBarHidden() const { return false; }

    // Runs when the screen is destroyed (the last owner let go).
    void addDestructionHook(std::function<void()> hook) { destructionHooks_.push_back(std::move(hook)); }

    // Containers drive their children's appearance with these.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // The outermost container of this screen (itself when it has no parent).
    [[nodiscard]] ViewController* outermost();

protected:
    // The children whose appearance follows this screen's (all children by
    // default; the visible one for navigation and tab bar controllers).
    [[nodiscard]] virtual std::vector<ViewController*> appearanceChildren() const;
    // Puts the visible children's views in place before an appearance.
    virtual void installVisibleChildren() {}
    // Replaces the children (containers' stacks and tab lists): new ones
    // are adopted, those left out are let go.
    void setChildren(std::vector<ViewControllerPtr> children);
    // Puts the visible child's view into this screen's view, below `bar`,
    // and takes out the views of the other children (the stack or the
    // selection may have changed while this screen was off screen).
    void showOnlyChildView(ViewController& visible, const View* bar);
    // The running transition of this screen (as container or presenter).
    [[nodiscard]] Transition& transition() { return transition_; }

private:
    void finishPresentation(ViewController* presented, const std::function<void()>& completion);

    std::string layoutName_;
    ViewPtr view_;
    std::string title_;
    NavigationItem navigationItem_;
    TabBarItem tabBarItem_;
    ViewController* parent_ = nullptr;
    std::vector<ViewControllerPtr> children_;
    ViewControllerPtr presented_;
    ViewController* presenting_ = nullptr;
    ViewControllerPtr dismissing_; // kept until its dismissal has finished
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    bool loading_ = false;
    Transition transition_;
    std::vector<std::function<void()>> destructionHooks_;
};

} // namespace ui
