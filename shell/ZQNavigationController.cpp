/*
 * A navigation controller that gives every pushed screen past the root an arrow back button and
 * sets the app-wide bar look. viewDidLoad makes it the delegate of the interactive pop gesture.
 * pushViewController lets the base class push first, then checks the stack depth, so a root screen
 * keeps its own bar item.
 */
#include "shell/ZQNavigationController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/ZQViewController.h"

ZQNavigationController::ZQNavigationController(ui::ViewControllerPtr root)
    : ui::NavigationController(std::move(root))
{
}

void ZQNavigationController::viewDidLoad()
{
    ui::NavigationController::viewDidLoad();
    setNavigationBarUI();
    // shared_from_this gives a shared pointer to this same object for the gesture's delegate.
    auto self = std::static_pointer_cast<ZQNavigationController>(shared_from_this());
    interactivePopGestureRecognizer().setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(self));
}

void ZQNavigationController::pushViewController(ui::ViewControllerPtr screen, bool animated)
{
    ui::NavigationController::pushViewController(screen, animated);
    // Checked after the push, so a first push onto an empty stack gives a count of 1 and gets no
    // button.
    if (viewControllers().size() < 2 || !screen) {
        return;
    }
    screen->navigationItem().setLeftBarButtonItem(addLeftNavBarItemWithTarget(screen));
    navigationBar().setTranslucent(false);
    setNavigationBarUI();
}

void ZQNavigationController::setNavigationBarUI()
{
    auto& look = ui::NavigationBar::appearance();
    // An empty image of zero size replaces the bar's shadow line.
    look.shadowImage = std::make_shared<ui::Image>("", ui::Size{});
    look.titleTextAttributes = {ui::Color::white(), ui::Font::system(17)};
}

void ZQNavigationController::setNavigationBarBackgroundImage(ui::ImagePtr image)
{
    navigationBar().setBackgroundImage(std::move(image));
}

ui::BarButtonItemPtr ZQNavigationController::addLeftNavBarItemWithTarget(const ui::ViewControllerPtr& screen)
{
    const auto arrow = ui::Image::named("jiantou.png");
    const ui::Size size = arrow ? arrow->size() : ui::Size{};
    // The button is sized to the image; with no image named "jiantou.png" it is zero by zero.
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, size.width, size.height));
    button->setImage(arrow, ui::ControlState::Normal);
    button->setImage(arrow, ui::ControlState::Highlighted);
    button->addTarget(
        screen,
        [target = screen.get()](ui::Control&) {
            if (auto* own = dynamic_cast<ZQViewController*>(target)) {
                own->dismiss();
                return;
            }
            if (auto* navigation = target->navigationController()) {
                navigation->popViewControllerAnimated(true);
            }
        },
        ui::TouchUpInside);
    return std::make_shared<ui::BarButtonItem>(button);
}
