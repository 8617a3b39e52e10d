/*
 * These tests put three navigation controllers, each rooted at a recording screen that logs its
 * lifecycle calls into one shared journal, into a tab bar controller shown through the Driver. The
 * fixture clears the journal after showing, so each test's expectations list only the calls its
 * own steps cause. They check that only taps reach the delegate, that a screen pushed with
 * hidesBottomBarWhenPushed hides the bar until the stack is popped to its root, and how an opaque
 * bar and app-wide item colours show.
 */
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "tests/support/Driver.h"
#include "tests/ui/RecordingScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace uitest {
namespace {

using ::testing::ElementsAre;

// Records selectedIndex() at each callback, so the list gives both how many times the delegate was
// told and which tab was selected each time.
struct CountingDelegate : ui::TabBarControllerDelegate {
    void tabBarControllerDidSelect(ui::TabBarController& controller, ui::ViewController&) override
    {
        selections.push_back(controller.selectedIndex());
    }
    std::vector<int> selections;
};

class TabBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"Quote", "Mall", "Mine"}) {
            auto root = std::make_shared<RecordingScreen>(name, journal);
            root->setTitle(name);
            navs.push_back(std::make_shared<ui::NavigationController>(root));
        }
        tabs = std::make_shared<ui::TabBarController>();
        tabs->setViewControllers({navs.begin(), navs.end()});
        tabs->setDelegate(delegate);
        app.show(tabs);
        // Showing the tabs loads and shows "Quote"; clearing here keeps those entries out of every
        // test's expected journal.
        journal->clear();
    }

    Driver app;
    RecordingScreen::Journal journal = std::make_shared<std::vector<std::string>>();
    std::vector<std::shared_ptr<ui::NavigationController>> navs;
    std::shared_ptr<ui::TabBarController> tabs;
    std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();
};

TEST_F(TabBarTest, EveryTapOfATabTellsTheDelegateButSelectingFromCodeDoesNot)
{
    // Tab 1 is tapped twice: the second tap selects the tab already selected, yet the delegate
    // still hears of it.
    EXPECT_TRUE(app.tapTab(1));
    EXPECT_TRUE(app.tapTab(1));
    // This switches to "Mine" and runs its lifecycle, but it must not add a third entry to the
    // delegate's list.
    tabs->setSelectedIndex(2);

    EXPECT_EQ(delegate->selections, (std::vector<int>{1, 1}));
    EXPECT_EQ(app.topScreen()->className(), "Mine");
    // The old screen's willDisappear comes first, then the new one loads and will appear, then the
    // old one's didDisappear and the new one's didAppear. The second tap of tab 1 adds no entries.
    EXPECT_THAT(*journal, ElementsAre("Quote willDisappear(0) @0", "Mall didLoad @0", "Mall willAppear(0) @0",
                                      "Quote didDisappear(0) @0", "Mall didAppear(0) @0", "Mall willDisappear(0) @0",
                                      "Mine didLoad @0", "Mine willAppear(0) @0", "Mall didDisappear(0) @0",
                                      "Mine didAppear(0) @0"));
}

TEST_F(TabBarTest, TheBarHidesUnderAScreenPushedWithHidesBottomBar)
{
    auto detail = std::make_shared<RecordingScreen>("Detail", journal);
    detail->hidesBottomBarWhenPushed = true;
    navs[0]->pushViewController(detail, false);
    EXPECT_TRUE(tabs->tabBar().isHidden());

    // "Deeper" has no hidesBottomBarWhenPushed of its own, yet the bar stays hidden while "Detail"
    // is below it on the stack.
    navs[0]->pushViewController(std::make_shared<RecordingScreen>("Deeper", journal), false);
    EXPECT_TRUE(tabs->tabBar().isHidden()) << "stays hidden over such a screen";

    navs[0]->popToRootViewControllerAnimated(false);
    EXPECT_FALSE(tabs->tabBar().isHidden());
}

TEST_F(TabBarTest, AnOpaqueBarShortensTheSelectedScreenAndItemsShowAppWideColours)
{
    tabs->tabBar().setTranslucent(false);
    tabs->updateTabBarVisibility();
    // An opaque bar takes room from the screen, so the first navigation's view is the 667-point
    // height less kTabBarHeight.
    EXPECT_EQ(navs[0]->view()->frame().height(), 667 - ui::kTabBarHeight);

    ui::TabBarItem::appearance().selectedTitleColor = ui::Color::rgb(235, 91, 38);
    EXPECT_EQ(navs[0]->tabBarItem().titleColorShown(true), ui::Color::rgb(235, 91, 38));
    // An item's own colour wins over the appearance colour set just above.
    navs[0]->tabBarItem().setTitleColor(ui::Color::black(), true);
    EXPECT_EQ(navs[0]->tabBarItem().titleColorShown(true), ui::Color::black());
}

} // namespace
} // namespace uitest
