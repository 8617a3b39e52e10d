/*
 * Checks the navigation stack's lifecycle order and timing, its bar and its gestures. Each
 * RecordingScreen writes its calls, stamped with the run-loop clock, into one shared journal.
 * Tests compare that journal with the order the platform uses. An animated change sends the
 * will-calls at once and the did-calls only when the clock passes ui::kTransitionDurationMs. The
 * fixture shows a stack holding Home and empties the journal, so each test sees only its own
 * calls.
 */
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/Driver.h"
#include "tests/ui/RecordingScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace uitest {
namespace {

using Journal = RecordingScreen::Journal;
using ::testing::ElementsAre;

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_shared<RecordingScreen>("Home", journal);
        nav = std::make_shared<ui::NavigationController>(home);
        app.show(nav);
        // Home's own load and appearance calls from app.show are dropped here, so expectations
        // start with the test's first action.
        journal->clear();
    }

    std::shared_ptr<RecordingScreen> screen(const std::string& name)
    {
        return std::make_shared<RecordingScreen>(name, journal);
    }

    Driver app;
    // One journal is shared by all screens, so the order of calls across screens can be checked.
    Journal journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<RecordingScreen> home;
    std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(NavigationTest, AnimatedPushLoadsAndCallsWillAppearAtOnceAndDidAppearAfterTheTransition)
{
    nav->pushViewController(screen("Detail"), true);
    // The pushed screen loads and both will-calls arrive during the push call itself, all at time
    // 0.
    EXPECT_THAT(*journal, ElementsAre("Detail didLoad @0", "Home willDisappear(1) @0", "Detail willAppear(1) @0"));

    // One millisecond short of the transition nothing new arrives. The last millisecond brings
    // both did-calls, stamped 350, with Home's first.
    app.advance(ui::kTransitionDurationMs - 1);
    EXPECT_EQ(journal->size(), 3u);
    app.advance(1);
    EXPECT_THAT(*journal, ElementsAre("Detail didLoad @0", "Home willDisappear(1) @0", "Detail willAppear(1) @0",
                                      "Home didDisappear(1) @350", "Detail didAppear(1) @350"));
    EXPECT_EQ(app.stack(), (std::vector<std::string>{"Home", "Detail"}));
    EXPECT_EQ(app.topScreen()->className(), "Detail");
}

// Each case builds Home, Second and Third without animation and clears the journal. It then pops
// and advances a full transition, so only the pop's calls are compared.
TEST(NavigationPops, ComeInThePlatformsOrderAndLeaveOnlyThePoppedScreensOut)
{
    struct Case {
        const char* name;
        std::function<void(ui::NavigationController&, ui::ViewController& second)> pop;
        std::vector<std::string> stackAfter;
        std::vector<std::string> journal;
    };
    const std::vector<Case> cases = {
        {"pop", [](auto& n, auto&) { n.popViewControllerAnimated(true); }, {"Home", "Second"},
         {"Third willDisappear(1) @0", "Second willAppear(1) @0", "Third didDisappear(1) @350",
          "Second didAppear(1) @350"}},
        {"pop to root", [](auto& n, auto&) { n.popToRootViewControllerAnimated(true); }, {"Home"},
         {"Third willDisappear(1) @0", "Home willAppear(1) @0", "Third didDisappear(1) @350",
          "Home didAppear(1) @350"}},
        {"pop to a screen", [](auto& n, auto& second) { n.popToViewController(&second, false); },
         {"Home", "Second"},
         {"Third willDisappear(0) @0", "Second willAppear(0) @0", "Third didDisappear(0) @0",
          "Second didAppear(0) @0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh driver per case restarts the clock, so every journal stamp counts from 0.
        Driver fresh;
        auto log = std::make_shared<std::vector<std::string>>();
        auto root = std::make_shared<RecordingScreen>("Home", log);
        auto second = std::make_shared<RecordingScreen>("Second", log);
        auto stackNav = std::make_shared<ui::NavigationController>(root);
        fresh.show(stackNav);
        stackNav->pushViewController(second, false);
        stackNav->pushViewController(std::make_shared<RecordingScreen>("Third", log), false);
        log->clear();

        c.pop(*stackNav, *second);
        fresh.advance(ui::kTransitionDurationMs);

        EXPECT_EQ(*log, c.journal);
        EXPECT_EQ(fresh.stack(), c.stackAfter);
    }
}

TEST_F(NavigationTest, ATapDuringThePushAnimationGoesNowhere)
{
    auto detail = screen("Detail");
    auto button = std::make_shared<ui::Button>(ui::Button::Type::System, ui::Rect{20, 100, 100, 44});
    button->setTitle("返回首页", ui::ControlState::Normal);
    int taps = 0;
    // The target's owner is detail, which is alive for the whole test, so only the transition can
    // keep the tap from landing.
    button->addTarget(detail, [&](ui::Control&) { ++taps; }, ui::TouchUpInside);
    detail->view()->addSubview(button);

    nav->pushViewController(detail, true);
    // 100 ms into the 350 ms push, the tap finds nothing to hit and returns false.
    app.advance(100);
    EXPECT_FALSE(app.tap("返回首页"));
    EXPECT_EQ(taps, 0);

    // By now 450 ms have passed, so the push has ended and the button takes taps.
    app.advance(ui::kTransitionDurationMs);
    EXPECT_TRUE(app.tap("返回首页"));
    EXPECT_EQ(taps, 1);
}

TEST_F(NavigationTest, TheBackButtonIsNamedByTheScreenBelowAndPopsAnimated)
{
    home->setTitle("首页");
    // The back button's text comes from the back item of the screen below, while the bar's title
    // is Detail's.
    home->navigationItem().setBackBarButtonItem(std::make_shared<ui::BarButtonItem>("返回"));
    auto detail = screen("Detail");
    detail->setTitle("详情");
    nav->pushViewController(detail, false);

    EXPECT_NE(app.describe().find("NavigationBar [< 返回] \"详情\""), std::string::npos) << app.describe();
    EXPECT_TRUE(app.tapBarItem("返回"));
    // The stack's top changes as soon as the tap pops; the appearance states settle only after the
    // transition.
    EXPECT_EQ(app.topScreen()->className(), "Home");
    app.advance(ui::kTransitionDurationMs);
    EXPECT_EQ(home->appearance(), ui::Appearance::Appeared);
    EXPECT_EQ(detail->appearance(), ui::Appearance::Disappeared);
}

// Like the app's own navigation controller: every pushed screen after the
// root gets an arrow button whose tap pops once the screen has appeared.
class ArrowNavigationController : public ui::NavigationController {
public:
    using NavigationController::NavigationController;
    void pushViewController(ui::ViewControllerPtr screen, bool animated) override
    {
        // The base push runs first, so viewControllers() already holds the new screen when it is
        // counted.
        NavigationController::pushViewController(screen, animated);
        // A count below 2 means the pushed screen is the only one, the root, which gets no arrow.
        if (viewControllers().size() < 2) {
            return;
        }
        auto arrow = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect{0, 0, 12, 20});
        arrow->setImage(ui::Image::named("jiantou.png"), ui::ControlState::Normal);
        // The lambda captures a raw pointer rather than the shared_ptr, so the button held through
        // the screen's bar item does not keep the screen alive. Passing screen as the owner
        // decides whether the handler runs at all.
        arrow->addTarget(screen, [pushed = screen.get()](ui::Control&) {
            // A tap while the screen is still appearing or disappearing does nothing.
            if (pushed->appearance() == ui::Appearance::Appeared) {
                pushed->navigationController()->popViewControllerAnimated(true);
            }
        }, ui::TouchUpInside);
        // This replaces any left item the screen set before the push, such as the one the subclass
        // test sets.
        screen->navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(arrow));
    }
};

TEST(NavigationSubclass, APushedScreenGetsTheArrowAfterThePlatformsPush)
{
    Driver app;
    ui::Image::registerNamed("jiantou.png", {12, 20});
    auto journal = std::make_shared<std::vector<std::string>>();
    auto nav = std::make_shared<ArrowNavigationController>(std::make_shared<RecordingScreen>("Home", journal));
    app.show(nav);
    auto detail = std::make_shared<RecordingScreen>("Detail", journal);
    // Set before the push on purpose: the bar must show the arrow instead.
    detail->navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>("关闭"));

    nav->pushViewController(detail, true);
    app.advance(ui::kTransitionDurationMs);
    EXPECT_NE(app.describe().find("NavigationBar [<Button image jiantou.png>]"), std::string::npos) << app.describe();

    EXPECT_TRUE(app.tapBack());
    app.advance(ui::kTransitionDurationMs);
    EXPECT_EQ(app.stack(), std::vector<std::string>{"Home"});
}

TEST_F(NavigationTest, TheBarFollowsTheTopScreensTitleAndItemsAfterThePush)
{
    auto detail = screen("Detail");
    nav->pushViewController(detail, false);
    // The title and the right item change after the push, and the bar still shows both. The back
    // button reads as the default because Home sets no back item.
    detail->setTitle("订单详情");
    detail->navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>("分享"));
    EXPECT_NE(app.describe().find("NavigationBar [< 返回] \"订单详情\" [分享]"), std::string::npos) << app.describe();
}

TEST_F(NavigationTest, APoppedScreenIsDestroyedOnceItsTransitionEnds)
{
    bool destroyed = false;
    {
        auto detail = screen("Detail");
        detail->addDestructionHook([&] { destroyed = true; });
        // When the block ends only the stack holds Detail, so its destruction shows when the stack
        // lets go.
        nav->pushViewController(detail, false);
    }
    nav->popViewControllerAnimated(true);
    // The pop has begun, but the screen is kept until its transition finishes.
    EXPECT_FALSE(destroyed);
    app.advance(ui::kTransitionDurationMs);
    EXPECT_TRUE(destroyed);
}

TEST_F(NavigationTest, TheSwipeBackAsksTheWeakDelegate)
{
    struct Refusing : ui::GestureRecognizerDelegate {
        bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override { return false; }
    };
    nav->pushViewController(screen("Detail"), false);
    auto delegate = std::make_shared<Refusing>();
    // The delegate is held weakly: once reset, the swipe runs without anyone to refuse it.
    nav->interactivePopGestureRecognizer().setDelegate(delegate);
    EXPECT_FALSE(app.swipeBack());

    delegate.reset();
    EXPECT_TRUE(app.swipeBack());
    app.advance(ui::kTransitionDurationMs);
    EXPECT_EQ(app.stack(), std::vector<std::string>{"Home"});
    // With only the root left, a swipe cannot pop.
    EXPECT_FALSE(app.swipeBack()) << "the root stays";
}

TEST_F(NavigationTest, AScreenPushedWithoutExtendedLayoutStartsUnderTheBar)
{
    auto detail = screen("Detail");
    detail->edgesForExtendedLayout = ui::EdgeNone;
    nav->pushViewController(detail, false);
    // With no extended edges the view starts under the 64-point bar, leaving 667 - 64 = 603 points
    // of height.
    EXPECT_EQ(detail->view()->frame(), (ui::Rect{0, 64, 375, 603}));

    nav->setNavigationBarHidden(true, true);
    EXPECT_EQ(detail->view()->frame(), (ui::Rect{0, 0, 375, 667}));
}

TEST_F(NavigationTest, AppWideBarLooksApplyUnlessTheBarSetsItsOwn)
{
    // The app-wide appearance sets the bar's default; setTitleTextAttributes on the bar itself
    // then takes precedence.
    ui::NavigationBar::appearance().titleTextAttributes = {ui::Color::white(), ui::Font::boldSystem(18)};
    auto& bar = nav->navigationBar();
    EXPECT_EQ(bar.titleTextAttributes().color, ui::Color::white());

    bar.setTitleTextAttributes({ui::Color::black(), ui::Font::system(19)});
    EXPECT_EQ(bar.titleTextAttributes().color, ui::Color::black());
    EXPECT_EQ(bar.titleTextAttributes().font, ui::Font::system(19));
}

} // namespace
} // namespace uitest
