// The coverage plan page as a person sees it: the sample policy and its
// coverages, the three plans, and "下一步" opening the quote list for a
// quote that goes straight to the order form.

#include "platform/ui/Hud.h"
#include "platform/ui/TableView.h"
#include "quote/ZQCheXianTypeCell.h"
#include "quote/ZQInsuranceTypeCell.h"
#include "quote/ZQInsuranceTypeVC.h"
#include "quote/ZQPriceDetailVC.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Each test starts logged in with a new ZQInsuranceTypeVC on screen; plan is built when the
// fixture is constructed, so SetUp opens that same instance and the tests reach into it.
class CoveragePlanTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Logging in comes first so the opened screen sees a session.
        app.startLoggedIn();
        app.open(plan);
    }

    ui::TableView& table() { return *plan->tableView(); }

    template <typename Cell>
    Cell& row(int section, int index)
    {
        // The row is scrolled into view first so the table has a cell to hand back for the index.
        app.scrollToRow(table(), {section, index});
        auto* cell = dynamic_cast<Cell*>(table().cellForRowAtIndexPath({section, index}));
        // The cast also fails when the row exists but holds another cell type; either way the
        // failure carries the window's description.
        if (!cell) {
            throw std::runtime_error("no row\n" + app.describe());
        }
        return *cell;
    }

    // Which plan buttons are selected, and whether the expensive one is filled.
    std::vector<bool> plans()
    {
        return {plan->cheapBtn()->isSelected(), plan->expensiveBtn()->isSelected(), plan->diyBtn()->isSelected(),
                plan->expensiveBtn()->backgroundColor() == ui::Color::rgb(235, 91, 38)};
    }

    apptest::AppSession app;
    std::shared_ptr<ZQInsuranceTypeVC> plan = std::make_shared<ZQInsuranceTypeVC>();
};

// The table has four sections with the last one empty; section 0 holds ZQInsuranceTypeCell rows
// and sections 1 and 2 hold ZQCheXianTypeCell rows, so the row template needs the matching cell
// type for each.
TEST_F(CoveragePlanTest, ShowsTheSamplePolicyAndItsCoverages)
{
    EXPECT_EQ(plan->title(), "选择险种");
    EXPECT_EQ(table().numberOfSections(), 4);
    EXPECT_EQ(table().numberOfRowsInSection(3), 0);
    EXPECT_EQ(table().rectForRowAtIndexPath({0, 0}).height(), 40);
    auto& city = row<ZQInsuranceTypeCell>(0, 0);
    EXPECT_EQ(city.userNameLB()->text(), "投保公司");
    EXPECT_EQ(city.textLB()->text(), "浙江 杭州");
    EXPECT_EQ(row<ZQInsuranceTypeCell>(0, 2).textLB()->text(), "2015-09-07");

    // Row 0 of section 2 is a heading, so its switch and price button stay hidden.
    auto& heading = row<ZQCheXianTypeCell>(2, 0);
    EXPECT_EQ(heading.typeLB()->text(), "附加险");
    EXPECT_TRUE(heading.selecedSwith()->isHidden());
    EXPECT_TRUE(heading.priceBtn()->isHidden());
    auto& scratch = row<ZQCheXianTypeCell>(2, 3);
    EXPECT_EQ(scratch.typeLB()->text(), "划痕线");
    EXPECT_FALSE(scratch.selecedSwith()->isHidden()) << "a coverage row as its layout has it";
    EXPECT_EQ(row<ZQCheXianTypeCell>(1, 5).typeLB()->text(), "盗抢险");
    // The table's footer is the plan screen's own footer view, not a copy.
    EXPECT_EQ(table().tableFooterView().get(), plan->footerView());
}

TEST_F(CoveragePlanTest, ThePlansChooseOneAtATime)
{
    // On opening, only the cheap plan is selected and the expensive button is not filled.
    EXPECT_EQ(plans(), (std::vector<bool>{true, false, false, false}));
    app.tap(*plan->expensiveBtn());
    EXPECT_EQ(plans(), (std::vector<bool>{false, true, false, true}));
    app.tap(*plan->expensiveBtn());
    EXPECT_EQ(plans(), (std::vector<bool>{false, true, false, true})) << "the chosen plan again changes nothing";
    app.tap(*plan->diyBtn());
    // Choosing the DIY plan also takes the fill colour off the expensive button.
    EXPECT_EQ(plans(), (std::vector<bool>{false, false, true, false}));
}

TEST_F(CoveragePlanTest, NextOpensTheQuoteListForTheOrderFormOnce)
{
    app.tapBarItem("下一步");
    // Calling the action again before settling checks that a quick second touch does not push
    // another list.
    plan->setRightAction(); // a second touch while the list comes in
    app.settle();
    // A stack of three means exactly one screen was pushed above the plan screen.
    ASSERT_EQ(app.stack().size(), 3u) << app.describe();
    auto* list = dynamic_cast<ZQPriceDetailVC*>(app.topScreen());
    ASSERT_NE(list, nullptr) << app.describe();
    EXPECT_TRUE(list->tiaozhuantype);
    app.waitForAnswers();
    // Answers are awaited and the overlay animation is run out before the sent requests are read.
    app.advance(ui::kOverlayAnimationMs);
    const auto sent = app.requestsTo("safe/standard-price/insurance-quote");
    ASSERT_EQ(sent.size(), 1u);
    // The quote request carries an empty coverage list and no Price field.
    EXPECT_EQ(sent[0].field("Insurances"), "[]") << "no coverages handed over";
    EXPECT_FALSE(sent[0].field("Price"));
}

} // namespace
