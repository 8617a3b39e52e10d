/*
 * Tests paging scroll behaviour through a three-page carousel built on the stage's screen view.
 * Carousel is both the scroll view's delegate and the page control's target. Scrolling sets the
 * control's page from the offset, and a value change on the control animates the scroll to that
 * page, so each keeps the other in step. Every offset and delegate event is recorded in offsets
 * and told, which the tests compare. The carousel must be held by a shared_ptr before build runs,
 * because build hands out weak_from_this.
 */
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "tests/ui_lists/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The mall's advertisement carousel: a paging scroll view of three
// pictures, a page control that follows it and moves it.
class Carousel : public ui::ScrollViewDelegate, public std::enable_shared_from_this<Carousel> {
public:
    // Both the view's width and the page width: page n starts at offset n * 375.
    static constexpr double kWidth = 375;

    void build(ui::View& screenView)
    {
        scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, kWidth, 150});
        scroll->setPagingEnabled(true);
        // The content is three pages wide, so the largest offset is 2 * 375 = 750.
        scroll->setContentSize({3 * kWidth, 150});
        // Delegate and target are held weakly, so the fixture's shared_ptr decides how long the
        // carousel lives.
        scroll->setDelegate(weak_from_this());
        for (int i = 0; i < 3; ++i) {
            scroll->addSubview(std::make_shared<ui::ImageView>(ui::Rect{i * kWidth, 0, kWidth, 150}));
        }
        screenView.addSubview(scroll);
        pages = std::make_shared<ui::PageControl>(ui::Rect{0, 140, kWidth, 10});
        pages->setNumberOfPages(3);
        // With a single page, the control hides and takes no taps, as the single-page test checks.
        pages->setHidesForSinglePage(true);
        // A change from the control scrolls with animation, so the offset reaches the page only
        // after kScrollAnimationMs.
        pages->addTarget(weak_from_this(), [this](ui::Control&) {
            scroll->setContentOffset({pages->currentPage() * kWidth, 0}, true);
        }, ui::ValueChanged);
        screenView.addSubview(pages);
    }

    void scrollViewDidScroll(ui::ScrollView& view) override
    {
        offsets.push_back(view.contentOffset().x);
        // Rounds to the nearest page by adding half a page before flooring: an offset of 200 gives
        // floor((200 + 187.5) / 375) = 1, while 180 gives floor(367.5 / 375) = 0.
        pages->setCurrentPage(static_cast<int>(std::floor((view.contentOffset().x + kWidth / 2) / kWidth)));
    }

    void scrollViewWillBeginDragging(ui::ScrollView&) override { told.push_back("drag begins"); }
    void scrollViewDidEndDragging(ui::ScrollView&, bool decelerate) override
    {
        told.push_back(decelerate ? "drag ends, moving on" : "drag ends");
    }
    void scrollViewDidEndDecelerating(ui::ScrollView&) override { told.push_back("at rest"); }
    void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override { told.push_back("animation ends"); }

    std::shared_ptr<ui::ScrollView> scroll;
    std::shared_ptr<ui::PageControl> pages;
    std::vector<double> offsets;
    std::vector<std::string> told;
};

class PagingTest : public liststest::Stage {
protected:
    void SetUp() override
    {
        Stage::SetUp();
        carousel->build(screenView());
    }

    std::shared_ptr<Carousel> carousel = std::make_shared<Carousel>();
};

TEST_F(PagingTest, SwipingToAPageSettlesThereAndThePageControlFollows)
{
    ASSERT_TRUE(carousel->scroll->swipeToPage(2));
    // A swipe straight to a page reports only the start and end of the drag, with no deceleration
    // or animation events.
    EXPECT_EQ(carousel->told, (std::vector<std::string>{"drag begins", "drag ends"}));
    EXPECT_EQ(carousel->scroll->currentPage(), 2);
    EXPECT_EQ(carousel->pages->currentPage(), 2);
    // The stage's description draws the control with one mark per page, the filled mark being the
    // current page.
    EXPECT_NE(app.describe().find("PageControl \"○○●\""), std::string::npos);

    ASSERT_TRUE(carousel->scroll->swipeToPage(0));
    EXPECT_EQ(carousel->scroll->contentOffset().x, 0);
    EXPECT_EQ(carousel->pages->currentPage(), 0);
}

TEST_F(PagingTest, LettingGoBetweenPagesSettlesOnTheNearestAfterItsAnimation)
{
    struct Case {
        double fingerMoves;
        int page;
    };
    // Negative finger moves scroll forward. 100 is short of the 187.5 half page and settles back
    // on 0; 200 and 500 settle on 1; 700 passes 375 + 187.5 and reaches 2; 2000 stops at the last
    // page; a positive 300 pulls back before the start and settles on 0.
    const Case cases[] = {{-100, 0}, {-200, 1}, {-500, 1}, {-700, 2}, {-2000, 2}, {300, 0}};
    for (const auto& c : cases) {
        carousel->scroll->setContentOffset({0, 0});
        carousel->told.clear();
        carousel->scroll->dragAndRelease(c.fingerMoves, 0);
        // One millisecond short of the animation the view is still decelerating; the last
        // millisecond lands it on the page, and the final event is "at rest".
        app.advance(ui::kScrollAnimationMs - 1);
        EXPECT_TRUE(carousel->scroll->isDecelerating()) << c.fingerMoves;
        app.advance(1);
        EXPECT_EQ(carousel->scroll->contentOffset().x, c.page * Carousel::kWidth) << c.fingerMoves;
        EXPECT_EQ(carousel->told.back(), "at rest") << c.fingerMoves;
    }
}

TEST_F(PagingTest, TappingThePageControlsHalvesMovesOnePage)
{
    struct Case {
        double x;
        int page;
        std::size_t valueChanges;
    };
    // Starting on page 0: left does nothing; right, right, right stops at 2; left comes back.
    const Case taps[] = {{50, 0, 0}, {300, 1, 1}, {300, 2, 2}, {300, 2, 2}, {50, 1, 3}};
    std::size_t changes = 0;
    // A second target counts value changes, showing that taps which change nothing, left on page 0
    // or right on the last page, send no event.
    carousel->pages->addTarget(core::Owner::none(), [&](ui::Control&) { ++changes; }, ui::ValueChanged);
    for (const auto& t : taps) {
        // x = 50 falls in the left half of the 375-wide control and x = 300 in the right half;
        // each tap moves at most one page.
        ASSERT_TRUE(tapAt(*carousel->pages, {t.x, 5}));
        EXPECT_EQ(carousel->pages->currentPage(), t.page) << t.x;
        EXPECT_EQ(changes, t.valueChanges) << t.x;
        // Waits out the animated scroll started by the carousel's own target before checking the
        // offset.
        app.advance(ui::kScrollAnimationMs);
        EXPECT_EQ(carousel->scroll->contentOffset().x, t.page * Carousel::kWidth);
    }
}

TEST_F(PagingTest, AnimatedOffsetArrivesAfterItsTimeAndTellsTheDelegate)
{
    carousel->scroll->setContentOffset({Carousel::kWidth, 0}, true);
    // An animated offset does not move at once; it arrives after kScrollAnimationMs, and only then
    // is the delegate told.
    EXPECT_EQ(carousel->scroll->contentOffset().x, 0);
    app.advance(ui::kScrollAnimationMs);
    EXPECT_EQ(carousel->scroll->contentOffset().x, Carousel::kWidth);
    EXPECT_EQ(carousel->told, (std::vector<std::string>{"animation ends"}));
}

TEST_F(PagingTest, ACarouselGoneBeforeItsAnimationEndsIsLeftAlone)
{
    carousel->scroll->setContentOffset({Carousel::kWidth, 0}, true);
    // Removing the subviews and then the carousel's reference leaves the scroll view with no
    // owner; the test checks that its pending animation then reports nothing.
    screenView().removeAllSubviews();
    auto watch = std::weak_ptr<ui::ScrollView>(carousel->scroll);
    carousel->scroll.reset();
    EXPECT_TRUE(watch.expired());
    app.advance(ui::kScrollAnimationMs);
    EXPECT_TRUE(carousel->told.empty());
}

TEST_F(PagingTest, ThePageControlOfASinglePageHidesAndTakesNoTaps)
{
    carousel->pages->setNumberOfPages(1);
    // A hidden single-page control draws as empty text.
    EXPECT_EQ(carousel->pages->displayText(), "");
    tapAt(*carousel->pages, {300, 5});
    EXPECT_EQ(carousel->pages->currentPage(), 0);
}

TEST_F(PagingTest, DraggingPastTheEdgesBouncesBackOnlyWhenAllowed)
{
    struct Case {
        bool bounces;
        double whileHeld;
    };
    // With bounces, the view follows the finger past the start to -120; without them it stays at
    // 0. In both cases it ends back at 0.
    const Case cases[] = {{true, -120}, {false, 0}};
    for (const auto& c : cases) {
        carousel->scroll->setContentOffset({0, 0});
        carousel->scroll->setBounces(c.bounces);
        carousel->scroll->beginDragging();
        carousel->scroll->dragBy(120, 0);
        EXPECT_EQ(carousel->scroll->contentOffset().x, c.whileHeld) << c.bounces;
        carousel->scroll->endDragging();
        app.advance(ui::kScrollAnimationMs);
        EXPECT_EQ(carousel->scroll->contentOffset().x, 0) << c.bounces;
    }
}

TEST_F(PagingTest, AScrollViewThatMayNotScrollIgnoresTheFinger)
{
    carousel->scroll->setScrollEnabled(false);
    // With scrolling off, swipeToPage returns false, and neither the offset nor the delegate hears
    // anything.
    EXPECT_FALSE(carousel->scroll->swipeToPage(1));
    EXPECT_EQ(carousel->scroll->contentOffset().x, 0);
    EXPECT_TRUE(carousel->told.empty());
}

} // namespace
