/*
 * Runs the first-launch guide: four full-screen pictures in a paging scroll view, with a page
 * indicator that the scroll delegate keeps in step. On the last picture, both a tap on the picture
 * and the enter button leave the guide. forFirstLaunch sets a stored flag so the guide is built
 * only once. Leaving always shows the status bar again. With noWelcomeBool_ set, leaving runs the
 * shell's switchToOnline hook; otherwise it pops back through the navigation controller.
 */
#include "shell/UserGuideViewController.h"

#include "platform/core/Owner.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQShellHooks.h"
#include "shell/ZQUtils.h"

#include <cmath>

std::shared_ptr<UserGuideViewController> UserGuideViewController::forFirstLaunch()
{
    auto& defaults = core::UserDefaults::standard();
    // The flag is set before the guide is shown, so later starts return null even if this guide is
    // never finished.
    if (defaults.boolForKey("firstLaunch")) {
        return nullptr;
    }
    defaults.setBool(true, "firstLaunch");
    auto guide = std::make_shared<UserGuideViewController>();
    // Marks the guide as the window's root, so leaving it calls the switchToOnline hook instead of
    // popping.
    guide->setNoWelcomeBool(true);
    return guide;
}

void UserGuideViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTranslucent(true);
        navigation->setNavigationBarHidden(true, true);
    }
    ui::Application::shared().setStatusBarHidden(true);
    view()->setBackgroundColor(ui::Color::white());
    initGuide();
}

void UserGuideViewController::initGuide()
{
    const int w = ZQUtils::GetScreeWidth();
    const int h = ZQUtils::GetScreeHeight();
    // The controller must already be held by a shared pointer here, because shared_from_this needs
    // one. It becomes the scroll delegate and the owner of the targets below.
    const auto self = std::static_pointer_cast<UserGuideViewController>(shared_from_this());

    guideScr_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, w, h + 64));
    guideScr_->setContentSize({4.0 * w, h + 20.0});
    guideScr_->setPagingEnabled(true);
    guideScr_->setShowsHorizontalScrollIndicator(false);
    guideScr_->setBackgroundColor(ui::Color::clear());
    guideScr_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self));

    pageControl_ = std::make_shared<ui::PageControl>(ui::Rect(0, h - 50, w, 10));
    pageControl_->setNumberOfPages(kPages);
    pageControl_->setCurrentPage(0);
    // Choosing a page on the indicator scrolls the pictures to it.
    pageControl_->addTarget(self, [this](ui::Control&) { changePage(); }, ui::ValueChanged);

    for (int i = 0; i < kPages; ++i) {
        // Page i sits at x = i * w, so with w 375 the last page starts at 1125. Tags 0 to 3 let
        // viewWithTag find the last one.
        auto page = std::make_shared<ui::ImageView>(ui::Rect(i * w, 0, w, h + 20));
        page->setImage(ui::Image::named("yindaoye" + std::to_string(i + 1) + ".jpg"));
        page->setTag(i);
        guideScr_->addSubview(std::move(page));
    }
    view()->addSubview(guideScr_);
    view()->addSubview(pageControl_);

    ui::View* last = guideScr_->viewWithTag(kPages - 1);
    // Enabled so the tap recognizer on the last picture can fire.
    last->setUserInteractionEnabled(true);
    last->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        core::whileAlive(self, [this](ui::GestureRecognizer&) { Login(); })));
    addEnterButton(*last, w, h);
}

void UserGuideViewController::addEnterButton(ui::View& lastPage, int w, int h)
{
    // A 100-point-wide button, centred and 40 points above the screen height. With w 375, integer
    // division puts x at 137.
    auto enter = std::make_shared<ui::Button>(ui::Button::Type::System, ui::Rect((w - 100) / 2, h - 40, 100, 33));
    enter->setTitle("立即进入", ui::ControlState::Normal);
    enter->setTitleColor(ui::Color::rgb(173, 167, 4), ui::ControlState::Normal);
    enter->setBackgroundColor(ui::Color::rgb(255, 252, 30));
    enter->layer().setCornerRadius(4);
    enter->layer().setBorderWidth(0.5);
    enter->layer().setBorderColor(ui::Color::rgb(255, 252, 30));
    enter->addTarget(weak_from_this(), [this](ui::Control&) { enterHomePage(); }, ui::TouchUpInside);
    lastPage.addSubview(std::move(enter));
}

void UserGuideViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const int w = ZQUtils::GetScreeWidth();
    if (w <= 0) {
        return;
    }
    // Truncation shows the page whose left edge has been passed: with w 375, an offset of 560
    // still reads as page 1 until it reaches 750.
    pageControl_->setCurrentPage(static_cast<int>(std::trunc(scrollView.contentOffset().x / w)));
}

void UserGuideViewController::changePage()
{
    // The inverse of scrollViewDidScroll: the indicator's page times the screen width becomes the
    // offset.
    guideScr_->setContentOffset({static_cast<double>(pageControl_->currentPage()) * ZQUtils::GetScreeWidth(), 0},
                                true);
}

bool UserGuideViewController::leaveAsRoot()
{
    // Done before the root check, so every way out shows the status bar again.
    ui::Application::shared().setStatusBarHidden(false);
    if (!noWelcomeBool_) {
        return false;
    }
    // With no hook registered nothing switches, but the answer is still true, so the caller does
    // not pop.
    if (const auto& switchToOnline = ZQShellHooks::current().switchToOnline) {
        switchToOnline();
    }
    return true;
}

void UserGuideViewController::enterHomePage()
{
    if (leaveAsRoot()) {
        return;
    }
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void UserGuideViewController::Login()
{
    if (leaveAsRoot()) {
        return;
    }
    if (auto* navigation = navigationController()) {
        // Login shows the bar that viewDidLoad hid, and returns to the stack's root rather than
        // one screen back.
        navigation->setNavigationBarHidden(false, true);
        navigation->popToRootViewControllerAnimated(true);
    }
}
