// The first tab's root as the start-up and the agent check drive it: one
// child shown at a time, each made once and kept with what it holds.

#include "quote/ZQCheXianFastVC.h"
#include "quote/ZQCheXianJQVC.h"
#include "quote/ZQNav0ViewController.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

namespace {

// Each test starts logged in and reaches the first tab's root through the session.
class FirstTabTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    ZQNav0ViewController& first() { return app.firstTab(); }

    apptest::AppSession app;
};

TEST_F(FirstTabTest, TheQuickQuoteKeepsItsInputAcrossTheWorkbench)
{
    auto* quote = first().quotedPricesVC().get();
    app.typeInto(*quote->inputPriceTF(), "18");
    app.pressReturn();

    // Showing the workbench hides the quick quote's view but keeps it as a child, so the root ends
    // up with two children.
    first().showGongZuoTai();
    app.waitForAnswers();
    app.settle();
    EXPECT_TRUE(quote->view()->isHidden());
    EXPECT_TRUE(app.isShowing("我要报价"));
    EXPECT_EQ(first().childViewControllers().size(), 2U);

    first().showCheXian();
    // Switching back returns the same quick quote instance, and its typed price survives.
    EXPECT_EQ(first().quotedPricesVC().get(), quote);
    EXPECT_FALSE(app.isShowing("我要报价"));
    EXPECT_EQ(quote->inputPriceTF()->text(), "18");
    EXPECT_EQ(app.topScreen()->title(), "途沃车险");
}

TEST_F(FirstTabTest, RefreshingBeforeAnyWorkbenchDoesNothing)
{
    // Before any workbench has been made, refreshing creates neither the workbench nor its button.
    first().gongZuoTaiRefreshData();
    EXPECT_EQ(first().gongZuoTaiVC(), nullptr);
    EXPECT_EQ(first().btn(), nullptr);
}

TEST_F(FirstTabTest, SiteUIMakesBothChildrenHiddenAndTheWorkbenchLaterGetsItsButton)
{
    // A separate root is built here, away from the app's first tab, and its view is loaded before
    // siteUI runs.
    auto made = std::make_shared<ZQNav0ViewController>();
    auto& root = *made;
    root.loadViewIfNeeded();
    root.siteUI();
    ASSERT_NE(root.gongZuoTaiVC(), nullptr);
    ASSERT_NE(root.quotedPricesVC(), nullptr);
    EXPECT_TRUE(root.gongZuoTaiVC()->view()->isHidden());
    EXPECT_TRUE(root.quotedPricesVC()->view()->isHidden());
    EXPECT_EQ(root.btn(), nullptr);
    EXPECT_EQ(root.childViewControllers().size(), 2U);

    const auto* workbench = root.gongZuoTaiVC().get();
    // Showing the workbench reuses the child made by siteUI, and only then does the button appear.
    root.showGongZuoTai();
    EXPECT_EQ(root.gongZuoTaiVC().get(), workbench);
    ASSERT_NE(root.btn(), nullptr);
    EXPECT_EQ(root.title(), "工作台");
    // The workbench's requests are awaited before the test ends.
    app.waitForAnswers();
}

} // namespace
