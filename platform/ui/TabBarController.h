#pragma once

#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace ui {

class TabBarController;

// Hears the person's taps on tabs; held weakly.
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    [[nodiscard]] virtual bool tabBarControllerShouldSelect(TabBarController& controller, ViewController& screen);
    virtual void tabBarControllerDidSelect(TabBarController& controller, ViewController& screen);
};

// Screens side by side, one shown at a time, with the tab bar at the
// bottom. Selecting from code tells the delegate nothing; every tap of a
// tab by the person does, also of the tab already selected. The bar hides
// while the selected navigation controller shows a screen pushed with
// hidesBottomBarWhenPushed (or one pushed over such a screen).
class TabBarController : public ViewController {
public:
    TabBarController();
    [[nodiscard]] std::string className() const override { return "TabBarController"; }

    [[nodiscard]] const std::vector<ViewControllerPtr>& viewControllers() const { return childViewControllers(); }
    void setViewControllers(std::vector<ViewControllerPtr> screens);
    [[nodiscard]] int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    [[nodiscard]] ViewController* selectedViewController() const;
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    [[nodiscard]] TabBar& tabBar();
    // The person taps the tab at the index.
    void userTappedTab(int index);
    // Hides or shows the bar for the selected stack and fits the selected view.
    void updateTabBarVisibility();

    void loadView() override;
    void viewDidLayoutSubviews() override;

protected:
    [[nodiscard]] std::vector<ViewController*> appearanceChildren() const override;
    void installVisibleChildren() override;

private:
    void select(int index);
    [[nodiscard]] bool barHiddenForSelection() const;

    std::shared_ptr<TabBar> bar_;
    int selected_ = 0;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

} // namespace ui
