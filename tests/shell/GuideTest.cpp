// The first-launch guide: shown once as the window's root, or pushed again
// from the settings; swiping, the page indicator and the two ways out.

#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "shell/UserGuideViewController.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQShellHooks.h"
#include "shell/ZQViewController.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

namespace {

class GuideTest : public testing::Test {
protected:
    // The start-up's choice of root: the guide on the first start only.
    void launch()
    {
        tabs = std::make_shared<ui::TabBarController>();
        tabs->setViewControllers({std::make_shared<ZQViewController>()});
        ZQShellHooks::current().switchToOnline = [this] { app.window().setRootViewController(tabs); };
        if (auto guide = UserGuideViewController::forFirstLaunch()) {
            app.show(guide);
            return;
        }
        app.show(tabs);
    }

    UserGuideViewController& guide() { return dynamic_cast<UserGuideViewController&>(*app.topScreen()); }

    // The finger holds the pictures at the offset.
    void holdAt(double offset)
    {
        auto& pictures = *guide().guideScr();
        EXPECT_TRUE(app.dragAndHold(pictures, pictures.contentOffset().x - offset, 0));
    }

    // The finger leaves the pictures, which settle on a page.
    void letGo()
    {
        app.letGo(*guide().guideScr());
        app.advance(ui::kScrollAnimationMs);
    }

    void swipeToLastPage() { EXPECT_TRUE(app.swipeToPage(*guide().guideScr(), UserGuideViewController::kPages - 1)); }

    apptest::AppDriver app;
    std::shared_ptr<ui::TabBarController> tabs;
};

TEST_F(GuideTest, ShownOnTheFirstStartOnly)
{
    launch();
    EXPECT_EQ(app.topScreen()->className(), "UserGuideViewController");
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());

    core::UserDefaults::resetStandard();
    launch();
    EXPECT_EQ(app.window().rootViewController(), tabs.get());
}

TEST_F(GuideTest, IndicatorFollowsTheOffsetInWholePages)
{
    launch();
    struct Case {
        double offset;
        int page;
    };
    const Case cases[] = {{0, 0}, {374, 0}, {375, 1}, {1124, 2}, {1125, 3}};
    for (const auto& c : cases) {
        holdAt(c.offset);
        EXPECT_EQ(guide().pageControl()->currentPage(), c.page) << c.offset;
        letGo();
    }
}

TEST_F(GuideTest, OnlyThePictureInViewIsSeen)
{
    launch();
    const auto pictures = [this] {
        return app.findAll([](const ui::View& v) { return v.className() == "ImageView"; });
    };
    ASSERT_EQ(pictures().size(), 1u);
    EXPECT_EQ(pictures().front()->tag(), 0);
    // Held between two pages, both show a little.
    holdAt(187);
    EXPECT_EQ(pictures().size(), 2u);
    letGo();

    ASSERT_TRUE(app.swipeToPage(*guide().guideScr(), 2));
    ASSERT_EQ(pictures().size(), 1u);
    EXPECT_EQ(pictures().front()->tag(), 2);
}

TEST_F(GuideTest, TappingTheIndicatorsRightHalfTurnsOnePage)
{
    launch();
    auto& dots = *guide().pageControl();
    // The status bar is hidden: the application frame is the whole screen.
    EXPECT_EQ(dots.frame(), ui::Rect(0, 617, 375, 10));
    app.tapAt({300, 622});
    EXPECT_EQ(dots.currentPage(), 1);
    // The pictures scroll there, animated.
    app.advance(ui::kScrollAnimationMs);
    EXPECT_EQ(guide().guideScr()->contentOffset().x, 375);
}

TEST_F(GuideTest, EnterButtonOrLastPictureHandTheWindowToTheTabBar)
{
    for (const bool useButton : {true, false}) {
        SCOPED_TRACE(useButton ? "enter button" : "last picture");
        core::UserDefaults::standard().removeObjectForKey("firstLaunch");
        launch();
        // Only the picture in view is seen: the enter button waits on the last one.
        EXPECT_FALSE(app.isShowing("立即进入"));
        EXPECT_EQ(app.describe().find("立即进入"), std::string::npos);
        swipeToLastPage();
        EXPECT_EQ(app.find("立即进入").frame(), ui::Rect(137, 627, 100, 33));
        useButton ? app.tap("立即进入") : app.tapAt({187, 200});
        EXPECT_EQ(app.window().rootViewController(), tabs.get());
        EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
    }
}

TEST_F(GuideTest, PushedFromTheSettingsItReturnsThere)
{
    auto settingsRoot = std::make_shared<ZQViewController>();
    auto settings = std::make_shared<ZQViewController>();
    auto navigation = std::make_shared<ZQNavigationController>(settingsRoot);
    app.show(navigation);
    navigation->pushViewController(settings, false);

    for (const bool useButton : {true, false}) {
        SCOPED_TRACE(useButton ? "enter button" : "last picture");
        navigation->pushViewController(std::make_shared<UserGuideViewController>(), true);
        app.advance(400);
        EXPECT_TRUE(navigation->isNavigationBarHidden());
        EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
        swipeToLastPage();
        useButton ? app.tap("立即进入") : app.tapAt({187, 200});
        app.advance(400);
        EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
        EXPECT_FALSE(navigation->isNavigationBarHidden());
        EXPECT_EQ(app.topScreen(), useButton ? settings.get() : settingsRoot.get());
    }
}

} // namespace
