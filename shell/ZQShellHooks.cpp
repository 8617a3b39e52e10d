/*
 * Connects the request layer's hooks to the shell. The alert hook builds a key-window alert that
 * belongs to no screen. The login hook presents the login screen in a ZQNavigationController over
 * the selected tab, or else over the root screen. A single function-local ZQShellHooks holds the
 * delegate's switchToOnline and finds the tab bar at the window's root; install() is what hands
 * both hooks to ZQAppHooks.
 */
#include "shell/ZQShellHooks.h"

#include "api/ZQAppHooks.h"
#include "platform/core/Owner.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "shell/ZQLoginVC.h"
#include "shell/ZQNavigationController.h"

namespace {

void showAlert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
               ZQAppHooks::ButtonTapped tapped)
{
    // std::nullopt gives the alert no cancel button, so the caller's buttons are all it has.
    auto alert = std::make_shared<ui::AlertView>(title, message, std::weak_ptr<ui::AlertViewDelegate>(),
                                                 std::nullopt, std::move(buttons));
    // The request layer's alerts belong to the app, not to a screen.
    alert->setClickHandler(core::Owner::none(), [tapped = std::move(tapped)](ui::AlertView&, int index) {
        // A null callback is allowed; the tap then runs nothing more.
        if (tapped) {
            tapped(index);
        }
    });
    alert->show();
}

} // namespace

ZQShellHooks& ZQShellHooks::current()
{
    static ZQShellHooks hooks;
    return hooks;
}

ui::TabBarController* ZQShellHooks::tabBarController() const
{
    auto* window = ui::Application::shared().keyWindow();
    // Null when there is no key window or when its root is some other screen than a tab bar.
    return window ? dynamic_cast<ui::TabBarController*>(window->rootViewController()) : nullptr;
}

void ZQShellHooks::install()
{
    auto& hooks = ZQAppHooks::current();
    hooks.showAlert = showAlert;
    hooks.presentLogin = presentLogin;
}

void ZQShellHooks::presentLogin()
{
    auto* window = ui::Application::shared().keyWindow();
    // With no key window or root screen there is nothing to present from, and the login is
    // dropped.
    if (!window || !window->rootViewController()) {
        return;
    }
    ui::ViewController* over = window->rootViewController();
    // The selected tab's screen is preferred, so the login covers what the person sees; otherwise
    // the root itself presents.
    if (auto* tabs = current().tabBarController(); tabs && tabs->selectedViewController()) {
        over = tabs->selectedViewController();
    }
    auto login = std::make_shared<ZQLoginVC>();
    over->presentViewController(std::make_shared<ZQNavigationController>(login), true);
}
