// The result page of order writing in its two uses: the order just
// submitted (the activity line, the order's detail, back to the quote
// detail) and no car model matched (its texts, the car data form again,
// back to the form the member came from), and the call to customer service.

#include "order/ZQOrderDetailVC.h"
#include "order/ZQWaiteUnderWringVC.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "quote/ZQBaoXianDetailsVC.h"
#include "quote/ZQCarMessageVC.h"
#include "shell/ZQViewController.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ResultPageTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    // Opens the screen, then waits for the service's answers before settling, so what those
    // answers change is already drawn when a test reads the screen.
    void push(std::shared_ptr<ui::ViewController> screen)
    {
        app.open(std::move(screen));
        app.waitForAnswers();
        app.settle();
    }

    // The page as the order form opens it after a created order.
    std::shared_ptr<ZQWaiteUnderWringVC> openSubmitted(const char* showActivity = "1")
    {
        auto page = std::make_shared<ZQWaiteUnderWringVC>();
        page->isWriteOrderVC = true;
        page->SafeOrderID = core::Value("201612140001");
        // A null argument leaves showActivity unset instead of giving it a value; this is the
        // third case of the activity test below.
        if (showActivity) {
            page->showActivity = core::Value(showActivity);
        }
        page->ActivityText = core::Value("投保即送加油卡一张");
        push(page);
        return page;
    }

    // The page as the car-model list opens it when no model fits.
    std::shared_ptr<ZQWaiteUnderWringVC> openMatchFailure()
    {
        auto page = std::make_shared<ZQWaiteUnderWringVC>();
        // This tag chooses the no-match use. The values set below are what the car data form test
        // expects back, except paritiy, which that test expects unset.
        page->tag = ZQWaiteUnderWringVC::kMatchFailureTag;
        page->values.paritiy = core::Value("快速报价");
        page->values.name = core::Value("张三");
        page->values.CarPlate = core::Value("浙A1B2C3");
        page->values.strongInsurTime = core::Value("2027-01-01");
        page->values.City = core::Value("330100");
        push(page);
        return page;
    }

    // Untitled screens stand in the stack only as places that back must pass over or land on.
    std::shared_ptr<ZQViewController> plainScreen(const std::string& title)
    {
        auto screen = std::make_shared<ZQViewController>();
        screen->setTitle(title);
        return screen;
    }

    apptest::AppSession app;
};

TEST_F(ResultPageTest, TheActivityLineShowsOnlyWhenTheAnswerAsksForIt)
{
    struct Case {
        const char* showActivity;
        bool shown;
    };
    // Only "1" shows the line, while "0" and an unset value both hide it. Each round taps back, so
    // the next page is opened on the same stack.
    for (const Case c : {Case{"1", true}, Case{"0", false}, Case{nullptr, false}}) {
        auto page = openSubmitted(c.showActivity);
        EXPECT_EQ(page->title(), "审核结果");
        // The unset case streams the word "unset", because a null char pointer cannot be streamed.
        EXPECT_EQ(!page->activityLabel()->isHidden(), c.shown) << (c.showActivity ? c.showActivity : "unset");
        EXPECT_EQ(app.isShowing("投保即送加油卡一张"), c.shown);
        app.tapBack();
        app.settle();
    }
}

TEST_F(ResultPageTest, TheButtonOpensTheNewOrdersDetailAsATypeOneOrder)
{
    openSubmitted();
    app.tap("查看订单");
    app.waitForAnswers();
    app.settle();
    // The cast gives null when the top screen is not an order detail, and the ASSERT then stops
    // the test before it reaches the calls below.
    auto* detail = dynamic_cast<ZQOrderDetailVC*>(app.topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->type(), "1");
    EXPECT_EQ(detail->safeOrderID(), "201612140001");
}

TEST_F(ResultPageTest, BackLeavesOrderWritingForTheQuoteDetail)
{
    auto quote = std::make_shared<ZQBaoXianDetailsVC>();
    push(quote);
    // Two screens sit between the quote detail and the result page, so one back must pass over
    // both to show that the whole order writing is left.
    push(plainScreen("填写投保信息"));
    push(plainScreen("填写订单"));
    openSubmitted();
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.topScreen(), quote.get());
}

TEST_F(ResultPageTest, BackWithoutAQuoteDetailGoesToTheRootOfTheStack)
{
    // The count is taken after SetUp's login, so an equal size after back means both the result
    // page and the plain screen were popped.
    const auto before = app.stack().size();
    push(plainScreen("填写订单"));
    openSubmitted();
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.stack().size(), before);
}

TEST_F(ResultPageTest, NoMatchingModelShowsItsOwnTexts)
{
    auto page = openMatchFailure();
    EXPECT_EQ(page->title(), "选择车型");
    EXPECT_EQ(page->titleLB()->text(), "匹配失败");
    EXPECT_EQ(page->upLB()->text(), "未能匹配到车型信息,请核对行驶信息");
    EXPECT_EQ(page->middleLB()->text(), "再试。如需帮助,请拨打:");
    EXPECT_TRUE(page->downLB()->isHidden());
    EXPECT_TRUE(page->activityLabel()->isHidden());
    EXPECT_TRUE(app.isShowing("重新核对行驶证"));
}

TEST_F(ResultPageTest, TheButtonOpensTheCarDataFormAgainWithTheMembersValuesButNoFlowMode)
{
    openMatchFailure();
    app.tap("重新核对行驶证");
    app.settle();
    auto* form = dynamic_cast<ZQCarMessageVC*>(app.topScreen());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->values.name.text(), "张三");
    EXPECT_EQ(form->values.CarPlate.text(), "浙A1B2C3");
    EXPECT_EQ(form->values.strongInsurTime.text(), "2027-01-01");
    EXPECT_EQ(form->values.City.text(), "330100");
    // The page was given paritiy "快速报价", yet the reopened form must not receive it, while every
    // other value is carried over.
    EXPECT_TRUE(form->values.paritiy.isUnset());
}

TEST_F(ResultPageTest, BackFromNoMatchGoesToTheCarDataForm)
{
    auto form = std::make_shared<ZQCarMessageVC>();
    push(form);
    // This screen lies between the form and the page, so landing on the form proves that back
    // skipped it.
    push(plainScreen("选择车型"));
    openMatchFailure();
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.topScreen(), form.get());
}

TEST_F(ResultPageTest, BackFromNoMatchWithoutTheCarDataFormGoesOneScreenBack)
{
    // Straight from the plate check to the car models.
    auto models = plainScreen("选择车型");
    // With no car data form in the stack, back lands on the screen just below the page.
    push(models);
    openMatchFailure();
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.topScreen(), models.get());
}

TEST_F(ResultPageTest, TheCallAsksFirstAndCallsCustomerServiceOnlyOnConfirmation)
{
    openSubmitted();
    auto page = app.topScreen();
    // A reference is held, so the sizes read later see the addresses opened after this line. The
    // count taken next keeps earlier opens from counting.
    const auto& opened = ui::Application::shared().openedURLs();
    const auto before = opened.size();
    app.tap(app.findByName("callNumber"));
    ASSERT_NE(app.alert(), nullptr);
    EXPECT_EQ(app.alert()->title(), "提示");
    EXPECT_EQ(app.alert()->message(), "是否拨打400-000-0000");
    // Cancel must open no address and leave the same page on top. Only 确定, tapped in the second
    // round, adds exactly one tel address.
    app.tapAlertButton("取消");
    EXPECT_EQ(opened.size(), before);
    EXPECT_EQ(app.topScreen(), page);

    app.tap(app.findByName("callNumber"));
    app.tapAlertButton("确定");
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(), "tel://400-000-0000");
}

} // namespace
