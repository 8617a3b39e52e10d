// What surrounds the quick quote's form: the advertisement carousel that
// steps by itself and opens an advertisement when tapped, and the activity
// badge that the user drags about, which opens the activity page, as the
// page also opens by itself once for a member who is not an agent.

#include "api/ZQUserInfoAD.h"
#include "mall/ZQActiviesVC.h"
#include "mall/ZQDargImageView.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "quote/ZQCheXianFastVC.h"
#include "quote/ZQCheXianTypeCell.h"
#include "quote/ZQNav0ViewController.h"
#include "shell/ZQUtils.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Both paths are scripted before start-up, so the quick quote's first requests get these answers.
constexpr const char* kAdsPath = "safe/safe-ad/list";
constexpr const char* kActivityPath = "safe/index/checkActivityCompatible";
// Tests advance the clock by exactly one carousel step.
constexpr core::Millis kStepMs = ZQAdCarousel::kStepInterval;
constexpr const char* kActivity = R"({"flag":1,"msg":"","data":{"HasActivity":"1","Url":"http://act.example/spring"}})";

// Builds an ads answer with count entries whose ids run 0..count-1, all sharing one image and each
// redirecting to the address ending in its index; ads(2) gives ids "0" and "1" with redirects
// ending /0 and /1, and ads(0) gives an empty list.
std::string ads(int count)
{
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += std::string(i ? "," : "") + R"({"AdID":")" + std::to_string(i) + R"(","Img":"/images/ads/spring.png",)"
                + R"("RedirectUrl":"http://ads.example/)" + std::to_string(i) + R"("})";
    }
    return R"({"flag":1,"msg":"","data":{"ads":[)" + list + "]}}";
}

// start scripts both answers and then logs in; the default activity answer reports no activity.
class QuickQuoteAdsTest : public testing::Test {
protected:
    // A member who is not an agent, on a phone that has used the app before.
    void start(int adCount, const char* activity = R"({"flag":1,"msg":"","data":{"HasActivity":"0","Url":""}})")
    {
        app.answer(kAdsPath, ads(adCount));
        app.answer(kActivityPath, activity);
        app.startLoggedIn();
    }

    ZQCheXianFastVC& quote() { return *app.firstTab().quotedPricesVC(); }
    ZQAdCarousel& carousel() { return *quote().carousel(); }

    apptest::AppSession app;
};

TEST_F(QuickQuoteAdsTest, ThreeAdvertisementsStepEveryThreeSecondsAndWrap)
{
    start(3);
    // The carousel's timer stays scheduled, so requests or timers still pending at the end are
    // allowed.
    app.allowPendingAtEnd("the carousel steps for as long as the quick quote lives");
    ASSERT_EQ(carousel().totalPages(), 3);
    // The tests take the screen to be 375 wide, so three pages make a scroll content 1125 wide.
    EXPECT_EQ(quote().adScrollView()->contentSize().width, 3 * 375);
    // Each page shows its picture, loaded from the service's address.
    int pictures = 0;
    for (const auto& view : quote().adScrollView()->subviews()) {
        if (auto* page = dynamic_cast<ui::ImageView*>(view.get())) {
            EXPECT_EQ(page->imageURL(), app.service().baseURL() + "images/ads/spring.png");
            EXPECT_NE(page->image(), nullptr);
            // Page i sits at x = i·375 and takes the scroll view's full height.
            EXPECT_EQ(page->frame(), ui::Rect(pictures * 375.0, 0, 375, quote().adScrollView()->frame().height()));
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 3);
    EXPECT_EQ(carousel().pageCtrl()->numberOfPages(), 3);
    // Starting from page 0, each step moves on by one and wraps after the last: 1, 2, then 0, then
    // 1.
    for (int expected : {1, 2, 0, 1}) {
        app.advance(kStepMs);
        app.settle();
        EXPECT_EQ(carousel().currentPage(), expected);
        EXPECT_EQ(carousel().pageCtrl()->currentPage(), expected);
        // The scroll offset follows the page, so page 2 sits at 750.
        EXPECT_EQ(quote().adScrollView()->contentOffset().x, expected * 375.0);
    }
}

TEST_F(QuickQuoteAdsTest, OneAdvertisementNeitherStepsNorShowsItsDot)
{
    start(1);
    EXPECT_EQ(carousel().totalPages(), 1);
    // With a single advertisement no timer is made and the page control takes no touches.
    EXPECT_EQ(carousel().timer(), nullptr);
    EXPECT_FALSE(carousel().pageCtrl()->takesTouches());
    app.advance(kStepMs * 2);
    EXPECT_EQ(carousel().currentPage(), 0);
}

TEST_F(QuickQuoteAdsTest, ScrollingTheCoveragesLeavesThePageAndTheNextStepGoesOnFromIt)
{
    start(3);
    app.allowPendingAtEnd("the carousel steps for as long as the quick quote lives");
    app.advance(kStepMs);
    app.settle();
    ASSERT_EQ(carousel().currentPage(), 1);
    auto& table = *quote().baseTable();
    // Scrolling the coverage table down and back must not move the carousel's page.
    table.setContentOffset({0, 120});
    table.setContentOffset({0, 0});
    EXPECT_EQ(carousel().currentPage(), 1);
    app.advance(kStepMs);
    app.settle();
    // The next step continues from page 1, not from 0.
    EXPECT_EQ(carousel().currentPage(), 2);
}

TEST_F(QuickQuoteAdsTest, SwipingPastTheLastPageKeepsThePageAmongThoseLaidOut)
{
    start(2);
    app.allowPendingAtEnd("the carousel steps for as long as the quick quote lives");
    // With two pages, page 1 is the last; dragging a further 150 left and holding, then letting
    // go, leaves the page at 1 both times.
    ASSERT_TRUE(app.swipeToPage(*quote().adScrollView(), 1));
    app.dragAndHold(*quote().adScrollView(), -150, 0);
    EXPECT_EQ(carousel().currentPage(), 1);
    app.letGo(*quote().adScrollView());
    app.settle();
    EXPECT_EQ(carousel().currentPage(), 1);
}

TEST_F(QuickQuoteAdsTest, TappingTheCarouselOpensTheAdvertisementShown)
{
    start(3);
    app.allowPendingAtEnd("the carousel steps for as long as the quick quote lives");
    // One step brings the advertisement with index 1 on screen, so the tap opens its redirect
    // address.
    app.advance(kStepMs);
    app.settle();
    app.tap(*quote().adScrollView());
    app.settle();
    auto* page = dynamic_cast<ZQWebViewCtrl*>(app.topScreen());
    ASSERT_NE(page, nullptr) << app.describe();
    EXPECT_EQ(page->url(), "http://ads.example/1");
    EXPECT_FALSE(page->shareHide());
    EXPECT_TRUE(page->shareBool());
    EXPECT_TRUE(page->hidesBottomBarWhenPushed);
}

TEST_F(QuickQuoteAdsTest, AnAdvertisementThatIsNoWebAddressOpensNothing)
{
    // A redirect without a web address opens no page, so the top screen stays the same.
    app.answer(kAdsPath, R"({"flag":1,"msg":"","data":{"ads":[{"AdID":"1","Img":"/images/ads/spring.png",)"
                         R"("RedirectUrl":"tq:order"}]}})");
    app.answer(kActivityPath, R"({"flag":1,"msg":"","data":{"HasActivity":"0","Url":""}})");
    app.startLoggedIn();
    app.allowPendingAtEnd("the carousel steps for as long as the quick quote lives");
    auto* before = app.topScreen();

    app.tap(*quote().adScrollView());
    app.settle();

    EXPECT_EQ(app.topScreen(), before) << app.describe();
}

TEST_F(QuickQuoteAdsTest, TheTimerEndsWithItsScreen)
{
    // The first tab gets no advertisements; the two scripted afterwards go only to the screen
    // opened here.
    start(0);
    app.answer(kAdsPath, ads(2));
    std::weak_ptr<ZQCheXianFastVC> another;
    std::shared_ptr<core::Timer> timer;
    {
        auto screen = std::make_shared<ZQCheXianFastVC>();
        another = screen;
        app.open(screen);
        app.waitForAnswers();
        // The timer is kept outside the screen so its state can be checked after the screen is
        // gone.
        timer = screen->carousel()->timer();
    }
    ASSERT_TRUE(timer && timer->isValid());
    app.tapBack();
    app.settle();
    EXPECT_TRUE(another.expired());
    EXPECT_FALSE(timer->isValid());
}

TEST_F(QuickQuoteAdsTest, AMemberWhoIsNoAgentSeesTheActivityOpenOnceByItself)
{
    // With an activity answered, the activity page is pushed by itself at start-up and its address
    // is stored in ZQUserInfoAD.
    start(0, kActivity);
    EXPECT_EQ(app.stack(), (Strings{"ZQNav0ViewController", "ZQActiviesVC"}));
    auto* activity = dynamic_cast<ZQActiviesVC*>(app.topScreen());
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->webString(), "http://act.example/spring");
    EXPECT_EQ(activity->hasActivity(), "1");
    EXPECT_TRUE(activity->hidesBottomBarWhenPushed);
    EXPECT_EQ(ZQUserInfoAD::defaultUserInfoAD().activityUrl().text(), "http://act.example/spring");

    app.tapBack();
    app.settle();
    EXPECT_NE(quote().badge(), nullptr);
    // After a restart the badge is still shown, but the page does not open again.
    app.restart();
    EXPECT_EQ(app.stack(), Strings{"ZQNav0ViewController"}) << "the stored address keeps it from opening again";
    EXPECT_NE(quote().badge(), nullptr);
}

TEST_F(QuickQuoteAdsTest, AnAgentSeesTheBadgeButNoPageOpensByItself)
{
    start(0);
    // With userChecked set to "1" and an activity scripted, the new screen shows the badge, opens
    // nothing by itself and stores no address.
    ZQUserInfoAD::defaultUserInfoAD().setUserChecked(core::Value("1"));
    app.answer(kActivityPath, kActivity);
    auto screen = std::make_shared<ZQCheXianFastVC>();
    app.open(screen);
    app.waitForAnswers();
    app.advance(ui::kOverlayAnimationMs);
    EXPECT_EQ(app.topScreen(), screen.get());
    EXPECT_NE(screen->badge(), nullptr);
    EXPECT_TRUE(core::isEmptyValue(ZQUserInfoAD::defaultUserInfoAD().activityUrl()));
}

TEST_F(QuickQuoteAdsTest, NoActivityNoBadge)
{
    // HasActivity "0" hides the badge even when an address comes with it.
    start(0, R"({"flag":1,"msg":"","data":{"HasActivity":"0","Url":"http://act.example/spring"}})");
    EXPECT_EQ(quote().badge(), nullptr);
    EXPECT_EQ(app.stack(), Strings{"ZQNav0ViewController"});
}

TEST_F(QuickQuoteAdsTest, TheBadgeFollowsTheFingerInsideTheScreenAndOpensTheActivity)
{
    // Because an address is already stored, even a different one, the activity page does not open
    // by itself, so drags and taps meet the bare screen.
    ZQUserInfoAD::defaultUserInfoAD().setActivityUrl(core::Value("http://act.example/earlier"));
    start(0, kActivity);
    auto& badge = *quote().badge();
    // The badge starts 98 by 98, 100 in from the right edge and 260 up from the bottom.
    EXPECT_EQ(badge.frame(), ui::Rect(ZQUtils::GetScreeWidth() - 100, ZQUtils::GetScreeHeight() - 260, 98, 98));
    const ui::Point start = badge.frame().origin;
    EXPECT_EQ(badge.image()->name(), "12activity");
    EXPECT_EQ(quote().view()->subviews().back().get(), &badge) << "on top of the screen";

    ASSERT_TRUE(app.drag(badge, -50, -30));
    EXPECT_EQ(badge.frame().origin, (ui::Point{start.x - 50, start.y - 30}));
    // A drag far past the edges stops with the badge flush against the view's bottom-right corner.
    ASSERT_TRUE(app.drag(badge, 400, 900));
    const ui::Rect bounds = quote().view()->bounds();
    EXPECT_EQ(badge.frame().maxX(), bounds.maxX());
    EXPECT_EQ(badge.frame().maxY(), bounds.maxY());
    EXPECT_EQ(app.stack(), Strings{"ZQNav0ViewController"}) << "a drag is no tap";

    app.tap(badge);
    app.settle();
    auto* activity = dynamic_cast<ZQActiviesVC*>(app.topScreen());
    ASSERT_NE(activity, nullptr);
    // The tap opens the newly answered address, not the one stored before.
    EXPECT_EQ(activity->webString(), "http://act.example/spring");
    // The page it opens tries to load.
    app.waitForAnswers();
}

TEST_F(QuickQuoteAdsTest, TheUnfoldedRowsSwitchesTakeTheTapClearOfTheBadge)
{
    ZQUserInfoAD::defaultUserInfoAD().setActivityUrl(core::Value("http://act.example/earlier"));
    start(0, kActivity);
    ASSERT_NE(quote().badge(), nullptr);
    auto& table = *quote().baseTable();
    // The list is scrolled to its end before the more button is tapped to unfold it.
    table.setContentOffset(table.maximumOffset());
    ASSERT_TRUE(app.tap(*quote().chooser()->moreBtn()));
    const int rows = table.numberOfRowsInSection(0);
    ASSERT_GE(rows, 6);

    // The fourth and fifth rows stand under the badge as the list unfolds;
    // the last one stands there with the list scrolled to its end.
    for (const int row : {3, 4, rows - 1}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(app.scrollToRow(table, {0, row}));
        // The cell is looked up again on each use, because after the tap the row may be shown by
        // another cell.
        const auto switchOf = [&] {
            return dynamic_cast<ZQCheXianTypeCell&>(*table.cellForRowAtIndexPath({0, row})).selecedSwith();
        };
        ASSERT_TRUE(switchOf()->isOn());
        EXPECT_TRUE(app.tap(*switchOf())) << app.describe();
        EXPECT_FALSE(switchOf()->isOn()) << "the row is drawn again switched off";
        // The stack stays at the root alone, so the tap went to the switch and not to the badge.
        EXPECT_EQ(app.stack(), Strings{"ZQNav0ViewController"}) << "the badge took no tap";
    }
}

} // namespace
