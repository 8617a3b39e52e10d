// The popover menu as the mall's category button opens it: where it sits,
// how big it is, and what choosing a row or tapping elsewhere does.

#include "platform/ui/Image.h"
#include "platform/ui/Window.h"
#include "shell/KPMenuView.h"
#include "shell/ZQViewController.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Four wide characters of 16 points: 64 points of text.
const std::vector<std::string> kTitles = {"全部分类", "汽车美容", "保养维修"};

class MenuTest : public testing::Test {
protected:
    void SetUp() override { app.show(std::make_shared<ZQViewController>()); }

    // Builds the menu without showing it; each test calls show() itself.
    std::shared_ptr<KPMenuView> open(ui::Point point, std::optional<std::vector<std::string>> images = std::nullopt)
    {
        auto menu = KPMenuView::initWithPoint(point, kTitles, std::move(images));
        // With Owner::none the callback runs on every choice, unlike an owner that has been
        // released, which blocks it.
        menu->setSelectRowAtIndex(core::Owner::none(), [this](int index) { chosen.push_back(index); });
        return menu;
    }

    apptest::AppDriver app;
    std::vector<int> chosen;
};

TEST_F(MenuTest, SitsUnderThePointWithinFiveAnd414)
{
    struct Case {
        double pointX;
        double xMade;
        double xShown;
    };
    const Case cases[] = {
        {221, 196, 196}, // the moved x, 218, is not above 230
        {255, 230, 255}, // the moved x, 252, is above 230
        {400, 320, 320}, // the right edge stops at 414
        {20, 5, 5},      // the left edge stops at 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointX);
        auto menu = open({c.pointX, 100});
        // 144 high is three 44-point rows under a 12-point arrow band; 94 wide comes with no
        // icons.
        EXPECT_EQ(menu->frame(), ui::Rect(c.xMade, 100, 94, 144));
        menu->show();
        // The show animation can move x, so the frame is read again after it ends.
        app.advance(280);
        EXPECT_EQ(menu->frame().x(), c.xShown);
        EXPECT_EQ(menu->frame().y(), 100);
        menu->dismiss(false);
    }
}

TEST_F(MenuTest, WidthAndIconsFollowTheImageNames)
{
    // Registers a 20 by 20 image under the name, so named lookups in the cells find it.
    ui::Image::registerNamed("all", {20, 20});
    struct Case {
        std::optional<std::vector<std::string>> images;
        double width;
        bool icons;
    };
    // Only one image name per title widens the menu to 149 and puts icons in the cells; a single
    // name for three titles changes neither.
    const Case cases[] = {
        {std::nullopt, 94, false},
        {std::vector<std::string>{"all", "all", "all"}, 149, true},
        {std::vector<std::string>{"all"}, 94, false},
    };
    for (const auto& c : cases) {
        auto menu = open({100, 100}, c.images);
        EXPECT_EQ(menu->frame().width(), c.width);
        menu->show();
        app.advance(300);
        auto* cell = menu->tableView()->cellForRowAtIndexPath({0, 0});
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->imageView().image() != nullptr, c.icons);
        menu->dismiss(false);
    }
}

TEST_F(MenuTest, ThreeRowsOf44UnderTheArrowBand)
{
    auto menu = open({100, 100});
    menu->show();
    app.advance(300);
    EXPECT_EQ(menu->frame().height(), 144);
    // The table starts under the 12-point arrow band, and its rows sit 44 points apart from its
    // top.
    EXPECT_EQ(menu->tableView()->frame().y(), 12);
    std::vector<double> rows;
    for (auto* cell : menu->tableView()->visibleCells()) {
        rows.push_back(cell->frame().y());
        EXPECT_EQ(cell->frame().height(), 44);
    }
    EXPECT_EQ(rows, (std::vector<double>{0, 44, 88}));
    EXPECT_TRUE(app.isShowing("汽车美容"));
}

TEST_F(MenuTest, AMenuGivenItsTitlesAfterItWasMadeOpensWithItsRows)
{
    auto menu = std::make_shared<KPMenuView>();
    menu->setTitleArray(kTitles);
    menu->setShowPoint({100, 100});
    menu->show();
    app.advance(300);
    EXPECT_EQ(menu->frame().height(), 144);
    ASSERT_EQ(menu->tableView()->superview(), menu.get());
    // The table is inset 2 points on each side of the menu and starts under the band.
    EXPECT_EQ(menu->tableView()->frame(), ui::Rect(2, 12, menu->frame().width() - 4, 152));
    std::vector<std::string> rows;
    for (auto* cell : menu->tableView()->visibleCells()) {
        rows.push_back(cell->textLabel().text());
    }
    EXPECT_EQ(rows, kTitles);
    EXPECT_TRUE(app.isShowing("保养维修"));
    menu->dismiss(false);
}

TEST_F(MenuTest, ChoosingARowCallsBackAndClosesInAThirdOfASecond)
{
    auto menu = open({100, 100});
    menu->show();
    app.advance(300);
    EXPECT_TRUE(app.tap("保养维修"));
    EXPECT_EQ(chosen, std::vector<int>{2});
    // The chosen row's text turns the same orange as the login buttons.
    EXPECT_EQ(menu->tableView()->cellForRowAtIndexPath({0, 2})->textLabel().textColor(), ui::Color::rgb(235, 91, 38));
    // The menu stays up for 299 ms after the choice and is gone at 300.
    app.advance(299);
    EXPECT_TRUE(app.isShowing("保养维修"));
    app.advance(1);
    EXPECT_FALSE(app.isShowing("保养维修"));
}

TEST_F(MenuTest, WithoutACallbackAChoiceOnlyCloses)
{
    auto menu = KPMenuView::initWithPoint({100, 100}, kTitles, std::nullopt);
    menu->show();
    app.advance(300);
    EXPECT_TRUE(app.tap("全部分类"));
    app.advance(300);
    EXPECT_FALSE(app.isShowing("全部分类"));
}

TEST_F(MenuTest, AChoiceAfterTheOpeningScreenIsGoneOnlyCloses)
{
    auto opener = std::make_shared<ZQViewController>();
    int calls = 0;
    auto menu = KPMenuView::initWithPoint({100, 100}, kTitles, std::nullopt);
    menu->setSelectRowAtIndex(opener, [&calls](int) { ++calls; });
    menu->show();
    // The opener is released before the tap, so the choice only closes the menu and the callback
    // never runs.
    opener.reset();
    app.advance(300);
    EXPECT_TRUE(app.tap("汽车美容"));
    app.advance(300);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(app.isShowing("汽车美容"));
}

TEST_F(MenuTest, ATapOutsideClosesWithoutAChoice)
{
    auto menu = open({100, 100});
    menu->show();
    app.advance(300);
    EXPECT_TRUE(app.tapAt({300, 600}));
    app.advance(300);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(app.isShowing("全部分类"));
    // A tap outside clears handerView and removes the menu from its superview.
    EXPECT_EQ(menu->handerView(), nullptr);
    EXPECT_EQ(menu->superview(), nullptr);
}

TEST_F(MenuTest, ArrowPointsAtThePointOrTheMiddle)
{
    struct Case {
        double pointX;
        double arrowX;
    };
    const Case cases[] = {
        {100, 25}, // menu at 75: the arrow under the point
        {255, 47}, // menu at 255, right of 150: the arrow in the middle
    };
    for (const auto& c : cases) {
        auto menu = open({c.pointX, 100});
        menu->show();
        app.advance(300);
        // Step 1 begins at the left foot of the arrow, 10 points left of its x and 10 down; the
        // third point of step 2 is its tip at the top edge.
        const auto steps = menu->drawing().steps();
        ASSERT_GE(steps.size(), 3u);
        EXPECT_EQ(steps[1].points.at(0), (ui::Point{c.arrowX - 10, 10}));
        EXPECT_EQ(steps[2].points.at(2), (ui::Point{c.arrowX, 0}));
        menu->dismiss(false);
    }
}

} // namespace
