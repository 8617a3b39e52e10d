// The pieces the app offers without a screen using them yet: the car
// header made from its layout, and the quote-kind page with its two ways
// into a quote.

#include "platform/ui/Button.h"
#include "quote/ZQCarInfoView.h"
#include "quote/ZQCheXianFastVC.h"
#include "quote/ZQCheXianJQVC.h"
#include "quote/ZQQuotedPricesVC.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

namespace {

class CarPiecesTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    apptest::AppSession app;
};

TEST_F(CarPiecesTest, TheCarHeaderComesFromItsLayoutAndBecomesClickableWhenDrawn)
{
    auto header = ZQCarInfoView::instanceView();
    ASSERT_NE(header->switchCarBtn(), nullptr);
    EXPECT_NE(header->brandLogoBtn(), nullptr);
    EXPECT_NE(header->carBrandLabel(), nullptr);
    EXPECT_NE(header->carModelLabel(), nullptr);
    EXPECT_NE(header->arrowImage(), nullptr);
    EXPECT_EQ(header->frame().height(), 70);
    EXPECT_FALSE(header->canClick());

    header->setCarModel("宝来 1.4T");
    EXPECT_TRUE(header->carModel().empty());

    // The header on a screen finds that screen; drawn twice, it wires the switch once.
    auto screen = std::make_shared<ZQViewController>();
    app.open(screen);
    auto holder = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 100));
    holder->addSubview(header);
    screen->view()->addSubview(holder);
    EXPECT_EQ(header->viewController(), screen.get());
    (void)header->drawing();
    (void)header->drawing();
    EXPECT_TRUE(header->canClick());
    EXPECT_EQ(header->switchCarBtn()->actionCount(ui::TouchUpInside), 1U);
}

TEST_F(CarPiecesTest, TheQuoteKindPageOpensEitherQuote)
{
    app.open(std::make_shared<ZQQuotedPricesVC>());
    app.tap("快速报价");
    app.waitForAnswers();
    app.settle();
    ASSERT_NE(dynamic_cast<ZQCheXianFastVC*>(app.topScreen()), nullptr);
    EXPECT_EQ(app.topScreen()->title(), "途沃车险");

    app.tapBack();
    app.settle();
    app.tap("精确报价");
    app.waitForAnswers();
    app.settle();
    ASSERT_NE(dynamic_cast<ZQCheXianJQVC*>(app.topScreen()), nullptr);
    EXPECT_EQ(app.topScreen()->title(), "途沃车险");
}

} // namespace
