// The base screen and the navigation controller as a person meets them: the
// arrow back button, the spinner and toast overlays, the tap that hides the
// keyboard and the empty-list placeholder.

#include "platform/sdk/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQViewController.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

namespace {

// The text field's accessibility identifier, "name", is what the keyboard test finds and taps.
class FormScreen : public ZQViewController {
public:
    explicit FormScreen(std::string title) : title_(std::move(title)) {}
    [[nodiscard]] std::string className() const override { return "FormScreen"; }
    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle(title_);
        auto field = std::make_shared<ui::TextField>(ui::Rect(20, 20, 200, 40));
        field->setAccessibilityIdentifier("name");
        view()->addSubview(std::move(field));
    }

private:
    std::string title_;
};

// Each test starts with a FormScreen titled "首页" as the root of a ZQNavigationController, shown
// through the AppDriver.
class BaseScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        root = std::make_shared<FormScreen>("首页");
        navigation = std::make_shared<ZQNavigationController>(root);
        app.show(navigation);
    }

    // The arrow of the screen on top, as a button.
    ui::Button* arrowOf(ui::ViewController& screen)
    {
        const auto& item = screen.navigationItem().leftBarButtonItem();
        // Yields null when the screen has no left item or its custom view is not a Button; the
        // root, which has no arrow, yields null.
        return item ? dynamic_cast<ui::Button*>(item->customView().get()) : nullptr;
    }

    apptest::AppDriver app;
    std::shared_ptr<FormScreen> root;
    std::shared_ptr<ZQNavigationController> navigation;
};

TEST_F(BaseScreenTest, PushedScreensGetTheArrowWhichPopsOnceTheyHaveAppeared)
{
    EXPECT_EQ(arrowOf(*root), nullptr);
    auto second = std::make_shared<FormScreen>("详情");
    // A left item set before the push is replaced: the checks below find the arrow image and its
    // 13 by 22 size, not the "取消" item.
    second->navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>("取消"));
    navigation->pushViewController(second, true);

    ui::Button* arrow = arrowOf(*second);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->currentImage()->name(), "jiantou.png");
    EXPECT_EQ(arrow->frame().size, (ui::Size{13, 22}));
    EXPECT_FALSE(navigation->navigationBar().isTranslucent());

    // Mid-animation the window takes no touches; the arrow's action itself
    // must also leave the screen in place.
    app.advance(100);
    arrow->sendActionsForControlEvents(ui::TouchUpInside);
    app.advance(400);
    // Even at 500 ms, when the animation is over, there are still two screens, so the arrow's
    // action during the animation did not pop.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // This is a real tap on the bar's left view, made after the animation has ended, and it pops.
    EXPECT_TRUE(app.tapBarLeft());
    app.advance(400);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(app.topScreen(), root.get());
}

TEST_F(BaseScreenTest, PageViewsAreNamedByTheTitleAtEachMoment)
{
    // The shared recorder also holds the calls made while the fixture shows the root, so only the
    // last four entries are compared.
    auto analytics = sdk::Analytics::shared();
    auto second = std::make_shared<FormScreen>("详情");
    navigation->pushViewController(second, true);
    app.advance(400);
    second->setTitle("详情二");
    navigation->popViewControllerAnimated(true);
    app.advance(400);

    std::vector<std::string> views;
    for (const auto& call : analytics->calls().calls()) {
        views.push_back(call.name + " " + call.args.at(0).text());
    }
    ASSERT_GE(views.size(), 4u);
    const std::vector<std::string> tail(views.end() - 4, views.end());
    // The second screen's end is logged under the title it has when it leaves, "详情二", not the one
    // it was pushed with.
    EXPECT_EQ(tail, (std::vector<std::string>{"endLogPageView 首页", "beginLogPageView 详情", "endLogPageView 详情二",
                                              "beginLogPageView 首页"}));
}

TEST_F(BaseScreenTest, ArrowOfAPlainScreenPopsIt)
{
    // A plain ui::ViewController, not a ZQViewController, still gets a left item that pops it.
    auto plain = std::make_shared<ui::ViewController>();
    navigation->pushViewController(plain, true);
    app.advance(400);
    EXPECT_TRUE(app.tapBarLeft());
    app.advance(400);
    EXPECT_EQ(app.topScreen(), root.get());
}

TEST_F(BaseScreenTest, AppearanceSetsTheBarLook)
{
    auto& bar = navigation->navigationBar();
    // The pushed bar's white tint and black 19-point title differ from the appearance proxy's
    // white 17-point title.
    EXPECT_EQ(bar.barTintColor(), ui::Color::white());
    EXPECT_EQ(bar.titleTextAttributes().color, ui::Color::black());
    EXPECT_EQ(bar.titleTextAttributes().font, ui::Font::system(19));
    EXPECT_EQ(ui::NavigationBar::appearance().titleTextAttributes.color, ui::Color::white());
    EXPECT_EQ(ui::NavigationBar::appearance().titleTextAttributes.font, ui::Font::system(17));
}

TEST_F(BaseScreenTest, SpinnersStayUntilHiddenAndToastsGoByThemselves)
{
    root->showHudWithString("加载中...");
    root->showHudWithString("加载中...");
    // Two calls give two spinners, not one, even with the same text.
    EXPECT_EQ(app.spinnerTexts(), (std::vector<std::string>{"加载中...", "加载中..."}));

    // Timeline: first toast at 0, second at 1000, spinners hidden by 1300 with both toasts shown.
    // At 2000 only the second is left, and at 3000 none is.
    root->showText("已保存");
    app.advance(1000);
    root->showText("已提交");
    root->hideLoadingHud();
    app.advance(300);
    EXPECT_TRUE(app.spinnerTexts().empty());
    EXPECT_EQ(app.toastTexts(), (std::vector<std::string>{"已保存", "已提交"}));
    const auto toasts = ui::Hud::overlaysOf(*root->view());
    // The first toast has margin 10 and sits 50 below the centre offset it would otherwise have.
    EXPECT_EQ(toasts.front()->margin(), 10);
    EXPECT_EQ(toasts.front()->yOffset(), 50);

    app.advance(700);
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"已提交"});
    app.advance(1000);
    EXPECT_TRUE(app.toastTexts().empty());

    root->showHudWithString("加载中...");
    root->showText("已保存", 5);
    // Unlike hideLoadingHud, hideHud also takes away the toast shown with 5, so no overlay remains
    // 300 ms later.
    root->hideHud();
    app.advance(300);
    EXPECT_TRUE(ui::Hud::overlaysOf(*root->view()).empty());
}

TEST_F(BaseScreenTest, TapOnTheBackgroundHidesTheKeyboard)
{
    app.tap(app.findByName("name"));
    EXPECT_TRUE(app.window().keyboard().isShown());
    // The point (300, 400) lies outside the field at (20, 20, 200, 40), so this tap lands on the
    // background.
    app.tapAt({300, 400});
    EXPECT_FALSE(app.window().keyboard().isShown());
}

TEST_F(BaseScreenTest, BlankViewIsBuiltHiddenAndDetached)
{
    // The expected frames fit a 320-wide screen: the blank view is 320 wide, and an image 120 wide
    // at x 100 is centred, because (320 - 120) / 2 = 100.
    ui::Screen::main().setSize({320, 568});
    root->showBlankView();
    const auto& blank = root->blankView();
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->isHidden());
    // showBlankView builds the placeholder but leaves it hidden and outside the view hierarchy.
    EXPECT_EQ(blank->superview(), nullptr);
    EXPECT_EQ(blank->frame(), ui::Rect(0, 0, 320, 250));
    EXPECT_EQ(blank->subviews().at(0)->frame(), ui::Rect(100, 0, 120, 120));
    EXPECT_EQ(blank->subviews().at(1)->frame().x(), 110);
    EXPECT_EQ(blank->subviews().at(1)->displayText(), "暂无数据");
}

TEST_F(BaseScreenTest, NavButtonsActOnlyForALiveTarget)
{
    // With a 20 by 20 image the button is 30 wide, 10 more than the image; with no image it is 10
    // by 0.
    ui::Image::registerNamed("search", {20, 20});
    int taps = 0;
    std::shared_ptr<int> target = std::make_shared<int>(0);
    const auto live = ZQViewController::createNavBtnItem(target, "search", "search", [&] { ++taps; });
    // An empty weak_ptr stands for a target that is already gone: the item is still built, but its
    // action never runs.
    const auto none = ZQViewController::createNavBtnItem(std::weak_ptr<int>(), "search", "search", [&] { ++taps; });
    EXPECT_EQ(live->customView()->frame().size, (ui::Size{30, 20}));

    // Sending the event straight to the control runs the action without a tap and its hit test.
    static_cast<ui::Control&>(*none->customView()).sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(taps, 0);
    static_cast<ui::Control&>(*live->customView()).sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(taps, 1);
    const auto missing = ZQViewController::createNavBtnItem(target, "nothing", "nothing", {});
    EXPECT_EQ(missing->customView()->frame().size, (ui::Size{10, 0}));
}

} // namespace
