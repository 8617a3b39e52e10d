/*
 * Tests the Hud overlay against the Driver's clock. Toasts hide on their own timers, spinners stay
 * until hidden, and hidden overlays leave the view after kOverlayAnimationMs. An open overlay
 * keeps taps from its view, and pendingReport names timers and sources still outstanding.
 * showToast builds a text toast with its hide timer, while showSpinner returns its hud so a test
 * can hide it itself.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <memory>

namespace uitest {
namespace {

class HudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = std::make_shared<ui::ViewController>();
        app.show(screen);
    }

    // The app's toast: text only, margin 10, 50 below the centre, hidden after `seconds`.
    void showToast(const std::string& text, double seconds = 2)
    {
        auto hud = ui::Hud::showOn(*screen->view(), true);
        hud->setMode(ui::Hud::Mode::Text);
        hud->setLabelText(text);
        hud->setMargin(10);
        hud->setYOffset(50);
        // The timer counts from this call. Driver::advance moves it forward.
        hud->hideAfterDelay(true, seconds);
    }

    std::shared_ptr<ui::Hud> showSpinner(const std::string& text)
    {
        auto hud = ui::Hud::showOn(*screen->view(), true);
        hud->setLabelText(text);
        return hud;
    }

    Driver app;
    std::shared_ptr<ui::ViewController> screen;
};

TEST_F(HudTest, TwoToastsEachHideTwoSecondsAfterTheirOwnStart)
{
    showToast("请求失败...");
    app.advance(500);
    showToast("请检查网络...");
    EXPECT_EQ(app.toastTexts(), (std::vector<std::string>{"请求失败...", "请检查网络..."}));

    // At 2000 ms the first toast's timer ends. The second started at 500 and ends at 2500, after
    // the next advance.
    app.advance(1500);
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"请检查网络..."});
    app.advance(500);
    EXPECT_TRUE(app.toastTexts().empty());

    // Hidden toasts stay as subviews for the animation time, then leave.
    app.advance(ui::kOverlayAnimationMs);
    EXPECT_TRUE(screen->view()->subviews().empty()) << "hidden overlays leave the view";
    EXPECT_EQ(app.pendingReport(), "");
}

TEST_F(HudTest, HidingSpinnersOnlyLeavesTheToastRunning)
{
    showSpinner("加载中...");
    showSpinner("加载中...");
    showToast("已保存");

    // showSpinner leaves the default mode, so only the two spinners are Indeterminate and hidden
    // here.
    for (auto* hud : ui::Hud::overlaysOf(*screen->view())) {
        if (hud->mode() == ui::Hud::Mode::Indeterminate) {
            hud->hide(true);
        }
    }
    EXPECT_TRUE(app.spinnerTexts().empty());
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"已保存"});

    // Only the toast was still shown, so one overlay is hidden.
    EXPECT_EQ(ui::Hud::hideAllOf(*screen->view(), true), 1);
    EXPECT_TRUE(app.overlays().empty());
    app.advance(ui::kOverlayAnimationMs);
    EXPECT_TRUE(screen->view()->subviews().empty());
}

TEST_F(HudTest, AnOverlayCoversItsViewAndAGoneOverlaysTimerDoesNothing)
{
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect{0, 300, 375, 50});
    button->setTitle("提交", ui::ControlState::Normal);
    screen->view()->addSubview(button);
    auto spinner = showSpinner("加载中...");
    EXPECT_FALSE(app.tap("提交"));

    // The delayed hide is left pending while the overlay is removed and released. When the second
    // passes its timer does nothing, and the button takes taps again.
    spinner->hideAfterDelay(false, 1);
    spinner->removeFromSuperview();
    spinner.reset();
    app.advance(1000);
    EXPECT_TRUE(app.tap("提交"));
}

TEST_F(HudTest, TheEndOfTestReportNamesWhatIsStillPending)
{
    // The count outlives the test's body: the driver asks it again at its end.
    auto requests = std::make_shared<std::size_t>(1);
    app.addPendingSource("requests", [requests] { return *requests; });
    showToast("已保存");
    // One line is the toast's hide timer, and the other is the source's count of 1.
    EXPECT_EQ(app.pendingReport(), "1 timers or delayed calls pending\n1 requests pending\n");
    *requests = 0;
    // This is long enough for the toast to hide and leave, so no timer remains.
    app.advance(2000 + ui::kOverlayAnimationMs);
    EXPECT_EQ(app.pendingReport(), "");
}

TEST_F(HudTest, TheBoxSitsAtTheOffsetFromTheCentre)
{
    showToast("已复制");
    const auto* hud = app.overlays().front();
    // 375 / 2 is 187.5, and 667 / 2 is 333.5, plus the 50 offset gives 383.5.
    EXPECT_EQ(hud->boxCenter(), (ui::Point{187.5, 383.5}));
    EXPECT_EQ(hud->margin(), 10);
    // Without this the hide timer would still be pending when the driver asks at the end.
    app.advance(2000 + ui::kOverlayAnimationMs); // the toast goes
}

} // namespace
} // namespace uitest
