/*
 * Checks modal presentation, dismissal, root replacement and child screens against a shared
 * journal of lifecycle calls. The fixture shows Home as the window's root and clears the journal.
 * Each test then presents, dismisses or swaps screens and compares the journal order, the
 * presented chain and which views remain in the window. Refused presentations are checked through
 * the driver's log.
 */
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"
#include "tests/ui/RecordingScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace uitest {
namespace {

using ::testing::ElementsAre;

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_shared<RecordingScreen>("Home", journal);
        app.show(home);
        // Home's own load and appearance calls from app.show are dropped, so expectations begin
        // with the test's action.
        journal->clear();
    }

    std::shared_ptr<RecordingScreen> screen(const std::string& name)
    {
        return std::make_shared<RecordingScreen>(name, journal);
    }

    Driver app;
    RecordingScreen::Journal journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<RecordingScreen> home;
};

TEST_F(PresentationTest, PresentingCoversTheScreenAndRunsTheCompletionAfterTheTransition)
{
    bool completed = false;
    home->presentViewController(screen("Login"), true, [&] { completed = true; });
    // Presentation loads Login and sends both will-calls at time 0; the completion waits for the
    // transition.
    EXPECT_THAT(*journal, ElementsAre("Login didLoad @0", "Home willDisappear(1) @0", "Login willAppear(1) @0"));
    EXPECT_FALSE(completed);

    app.advance(ui::kTransitionDurationMs);
    // When the transition ends, the presented screen's didAppear comes before Home's didDisappear,
    // the reverse of a navigation push.
    EXPECT_THAT(*journal, ElementsAre("Login didLoad @0", "Home willDisappear(1) @0", "Login willAppear(1) @0",
                                      "Login didAppear(1) @350", "Home didDisappear(1) @350"));
    EXPECT_TRUE(completed);
    EXPECT_EQ(app.topScreen()->className(), "Login");
    // The chain holds the presenter Home and the presented Login.
    EXPECT_EQ(app.presentedChain().size(), 2u);
}

TEST_F(PresentationTest, DismissingFromInsideAPresentedNavigationControllerClosesIt)
{
    auto login = screen("Login");
    auto flow = std::make_shared<ui::NavigationController>(login);
    home->presentViewController(flow, false);
    auto code = screen("Code");
    flow->pushViewController(code, false);
    journal->clear();

    bool completed = false;
    // Dismiss is called on the pushed screen inside the presented stack and closes the whole
    // stack. Login, below Code, gets no calls.
    code->dismissViewControllerAnimated(true, [&] { completed = true; });
    app.advance(ui::kTransitionDurationMs);

    EXPECT_THAT(*journal, ElementsAre("Code willDisappear(1) @0", "Home willAppear(1) @0",
                                      "Code didDisappear(1) @350", "Home didAppear(1) @350"));
    EXPECT_TRUE(completed);
    EXPECT_EQ(home->presentedViewController(), nullptr);
    EXPECT_EQ(app.topScreen(), home.get());
    EXPECT_FALSE(flow->view()->window()) << "the presented views leave the window";
}

TEST_F(PresentationTest, ThePhoneRefusesToPresentTwiceOrFromAScreenOffTheWindow)
{
    home->presentViewController(screen("First"), false);
    // Home is already presenting First, so this second presentation is refused with a log line and
    // First stays on top.
    home->presentViewController(screen("Second"), false);
    EXPECT_TRUE(app.logContains("which is already presenting <First>"));
    EXPECT_EQ(app.topScreen()->className(), "First");

    auto offscreen = screen("Offscreen");
    // Offscreen was never shown, so its view has no window and presenting from it is refused.
    offscreen->presentViewController(screen("Third"), false);
    EXPECT_TRUE(app.logContains("whose view is not in the window hierarchy!"));
    EXPECT_EQ(offscreen->presentedViewController(), nullptr);
}

TEST_F(PresentationTest, DismissingWhenNothingIsPresentedDoesNothing)
{
    bool completed = false;
    // With nothing presented there are no lifecycle calls, and the completion does not run.
    home->dismissViewControllerAnimated(true, [&] { completed = true; });
    app.advance(ui::kTransitionDurationMs);
    EXPECT_TRUE(journal->empty());
    EXPECT_FALSE(completed);
}

TEST_F(PresentationTest, ReplacingTheRootTakesTheOldViewsOutOfTheWindow)
{
    auto guide = screen("Guide");
    app.window().setRootViewController(guide);

    // Replacing the root without animation: Home's willDisappear comes before Guide loads, and
    // both did-calls follow at time 0.
    EXPECT_THAT(*journal, ElementsAre("Home willDisappear(0) @0", "Guide didLoad @0", "Guide willAppear(0) @0",
                                      "Home didDisappear(0) @0", "Guide didAppear(0) @0"));
    EXPECT_EQ(home->view()->window(), nullptr);
    EXPECT_EQ(app.topScreen(), guide.get());
}

TEST(PresentationOverStack, AStackChangedUnderAPresentationShowsOnlyItsTopAfterwards)
{
    Driver app;
    auto journal = std::make_shared<std::vector<std::string>>();
    auto nav = std::make_shared<ui::NavigationController>(std::make_shared<RecordingScreen>("Home", journal));
    app.show(nav);
    nav->pushViewController(std::make_shared<RecordingScreen>("Quote", journal), false);
    // Login covers the stack while Quote is popped and Order is pushed beneath it.
    nav->presentViewController(std::make_shared<RecordingScreen>("Login", journal), false);

    nav->popViewControllerAnimated(false);
    nav->pushViewController(std::make_shared<RecordingScreen>("Order", journal), false);
    journal->clear();
    app.topScreen()->dismissViewControllerAnimated(false);

    // Only Order loads and appears on dismissal, and it loads only now. Quote, pushed and popped
    // while covered, gets no calls here.
    EXPECT_THAT(*journal, ElementsAre("Login willDisappear(0) @0", "Order didLoad @0", "Order willAppear(0) @0",
                                      "Login didDisappear(0) @0", "Order didAppear(0) @0"));
    // The bar shows the default back button and an empty title because Order sets no title.
    EXPECT_EQ(app.describe(), "Window 375x667\n"
                              "  screen Order\n"
                              "  NavigationBar [< 返回] \"\"\n");
}

TEST_F(PresentationTest, ChildScreensAppearWithTheirParent)
{
    auto parent = screen("Parent");
    auto child = screen("Child");
    parent->addChildViewController(child);
    // Calling parent->view() loads Parent here, before the clear, so no didLoad is expected below.
    parent->view()->addSubview(child->sharedView());
    journal->clear();

    app.window().setRootViewController(parent);
    // Each call reaches Child right after Parent, so the child follows its parent's lifecycle.
    EXPECT_THAT(*journal, ElementsAre("Home willDisappear(0) @0", "Parent willAppear(0) @0", "Child willAppear(0) @0",
                                      "Home didDisappear(0) @0", "Parent didAppear(0) @0", "Child didAppear(0) @0"));
    EXPECT_EQ(child->parentViewController(), parent.get());
}

TEST_F(PresentationTest, ADelayedCallbackHoldingAScreenWeaklyDoesNothingOnceItIsGone)
{
    int calls = 0;
    {
        auto temporary = screen("Temporary");
        // The callback is tied to temporary, which dies at the end of the block; at 1000 ms it is
        // skipped.
        core::RunLoop::main().postAfter(1000, temporary, [&calls] { ++calls; });
    }
    app.advance(1000);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace uitest
