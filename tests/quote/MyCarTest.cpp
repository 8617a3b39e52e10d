// The car list: rows swiped away for this visit, a row leading to the
// car-model list, and "添加车辆" going to the first tab.

#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "quote/ZQMyCarVC.h"
#include "shell/AppDelegate.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

class MyCarTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    void open()
    {
        auto screen = std::make_shared<ZQMyCarVC>();
        cars = screen;
        app.open(screen);
    }

    [[nodiscard]] ui::TableView& list() const { return *cars.lock()->tableView(); }

    apptest::AppSession app;
    std::weak_ptr<ZQMyCarVC> cars;
};

TEST_F(MyCarTest, OpensWithFiveCars)
{
    open();
    EXPECT_EQ(app.topScreen()->title(), "我的车辆");
    EXPECT_EQ(list().numberOfRowsInSection(0), ZQMyCarVC::kRows);
    EXPECT_FALSE(app.logContains("layout"));
}

TEST_F(MyCarTest, DeletingCarsLeavesTheRestAndTheLastHidesTheList)
{
    open();
    EXPECT_TRUE(app.deleteRow(list(), {0, 1}));
    EXPECT_EQ(list().numberOfRowsInSection(0), 4);
    EXPECT_FALSE(list().isHidden());
    for (int left = 4; left > 0; --left) {
        EXPECT_TRUE(app.deleteRow(list(), {0, 0}));
    }
    EXPECT_EQ(cars.lock()->num(), 0);
    EXPECT_TRUE(list().isHidden());

    // Nothing was stored: the next visit shows five cars again.
    app.tapBack();
    app.settle();
    open();
    EXPECT_EQ(list().numberOfRowsInSection(0), ZQMyCarVC::kRows);
}

TEST_F(MyCarTest, ACarLeadsToTheCarModelListWhichSearchesWithTheTokenAndPageOnly)
{
    open();
    app.tapRow(list(), {0, 2});
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.topScreen()->className(), "ZQCarModelVC");
    EXPECT_TRUE(app.topScreen()->hidesBottomBarWhenPushed);
    const auto sent = app.requestsTo("safe/car/getCarList");
    ASSERT_EQ(sent.size(), 1U);
    Strings names;
    for (const auto& [name, value] : sent[0].fields) {
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Strings{"Page", "Signature", "Token"}));
    EXPECT_EQ(sent[0].field("Page"), "1");
}

TEST_F(MyCarTest, AddingACarGoesToTheFirstTab)
{
    auto& tabs = *AppDelegate::shareAppDelegate()->tabBarController();
    app.tapTab(2);
    // The "我的" tab's summary and avatar arrive.
    app.waitForAnswers();
    open();
    app.tapBarItem("添加车辆");
    app.settle();
    EXPECT_EQ(tabs.selectedIndex(), 0);
    // The first tab shows its advertisements' pictures.
    app.waitForAnswers();

    // Opened on the first tab, the list stays on view.
    open();
    app.tapBarItem("添加车辆");
    app.settle();
    EXPECT_EQ(app.topScreen()->className(), "ZQMyCarVC");
    app.waitForAnswers();
}

} // namespace
