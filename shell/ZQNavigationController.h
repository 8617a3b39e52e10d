#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"

#include <memory>

// The navigation controller of the tabs and of the presented login: from
// the second screen of a stack on, every pushed screen gets the arrow back
// button, and the bar stays opaque.
class ZQNavigationController : public ui::NavigationController, public ui::GestureRecognizerDelegate {
public:
    explicit ZQNavigationController(ui::ViewControllerPtr root);
    [[nodiscard]] std::string className() const override { return "ZQNavigationController"; }

    void viewDidLoad() override;
    void pushViewController(ui::ViewControllerPtr screen, bool animated) override;

    // The app-wide bar look: no shadow line, white titles of 17 points.
    static void setNavigationBarUI();
    void setNavigationBarBackgroundImage(ui::ImagePtr image);
    // The arrow button; its tap sends the screen's back action (a screen
    // that has none is popped).
    [[nodiscard]] static ui::BarButtonItemPtr addLeftNavBarItemWithTarget(const ui::ViewControllerPtr& screen);
};
