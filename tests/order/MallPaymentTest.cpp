// Paying a mall order on "支付", as the product detail opens it with the
// shop order it has just created and as the unpaid mall order opens it
// with the order's answer: the product row, the city and the total, the
// pay method chosen by its button, what the payment sends, the question
// before leaving an order unpaid, and the pay button once paid.

#include "mall/ZQWebViewCtrl.h"
#include "order/ZQOrderCell.h"
#include "order/ZQOrderConfirmVC.h"
#include "order/ZQPayDoneVC.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/ui/Alert.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "quote/ZQCityStationSelVC.h"
#include "tests/support/AppSession.h"
#include "tests/support/ThrowawayKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The partner id put into the settings next to the key file in SetUp.
constexpr const char* kMallPartner = "2088000000000001";
// Sent back as NotifyUrl by the canned pay-record answer; the first test finds it copied as
// notify_url into the Alipay order string.
constexpr const char* kMallNotifyURL = "http://pay.example.com/notify";

class MallPaymentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The settings go in before the session starts; the key file comes from the throwaway key
        // declared in this fixture.
        app.setSettings({{"alipay_key_file", key.path()}, {"alipay_partner", kMallPartner}});
        app.startLoggedIn();
        // Each payment gets this answer unless a test registers another; its CorePayData is what
        // UnionPay later reports as its pending transaction number.
        app.answer("safe/order/go", R"({"flag":1,"msg":"","data":{"NotifyUrl":")" + std::string(kMallNotifyURL) +
                                        R"(","CorePayData":"201612150001"}})");
    }

    // The shop order that the product detail has just created.
    static std::shared_ptr<OrderGenerate> shopOrder(const char* rebate = "5")
    {
        auto order = OrderGenerate::create();
        order->setTitle(core::Value("全年洗车卡"));
        order->setPropertyName(core::Value("五座轿车"));
        order->setPrice(core::Value("199"));
        order->setListImg(core::Value("/images/pixel.png"));
        // A null rebate leaves RebatePercent unset, which
        // TheRebateLineShowsOnlyForARebateOfOneOrMore uses as its missing case.
        if (rebate) {
            order->setRebatePercent(core::Value(rebate));
        }
        // City holds the code "11" while the screen shows the name given separately;
        // ChoosingACityChangesOnlyTheCityShown checks that this code stays.
        order->setCity(core::Value("11"));
        order->setSafeOrderID(core::Value("201612150001"));
        order->setUnitePayID(core::Value("UP201612150001"));
        return order;
    }

    // Opened by the product detail after it created the shop order.
    std::shared_ptr<ZQOrderConfirmVC> openFromProduct(const std::shared_ptr<OrderGenerate>& order = shopOrder())
    {
        auto screen = std::make_shared<ZQOrderConfirmVC>();
        screen->setOrderInfo(order);
        // The pay id and order id are copied onto the screen from the order, and the city name is
        // passed apart from it.
        screen->setUnite_pay_id(order->UnitePayID().text());
        screen->setOrderID(order->SafeOrderID().text());
        screen->setCityName("杭州");
        app.open(screen);
        app.waitForAnswers();
        return screen;
    }

    // Opened by the unpaid mall order with its answer.
    std::shared_ptr<ZQOrderConfirmVC> openFromUnpaidOrder()
    {
        // A ZQOrderShowData answer sets no order info; it gives a product without ListImg, which
        // TheUnpaidMallOrderShowsItsOwnCityAndTotal uses for its row without a picture.
        auto answer = ZQOrderShowData::create();
        auto product = OakProductData::create();
        product->setName(core::Value("小保养套餐"));
        product->setPropertyName(core::Value("机油+机滤"));
        product->setPrice(core::Value("399"));
        answer->setOakProduct(core::Value::model(product));
        // OakPrice 359.5, not the product's 399, is what the total shows as ¥359.50 and total_fee
        // carries as 359.50.
        answer->setOakPrice(core::Value("359.5"));
        answer->setInsuranceCity(core::Value("宁波"));
        answer->setSafeOrderID(core::Value("201612150002"));
        answer->setUnitePayID(core::Value("UP201612150002"));
        auto screen = std::make_shared<ZQOrderConfirmVC>();
        // With setOrderBOOL(true) the screen is fed the order's answer through setData instead of
        // a shop order.
        screen->setOrderBOOL(true);
        screen->setData(answer);
        screen->setUnite_pay_id("UP201612150002");
        screen->setOrderID("201612150002");
        screen->setCityName("宁波");
        // No wait follows, so the checks read what the screen shows before any request it sends
        // has been answered.
        app.open(screen);
        return screen;
    }

    ZQOrderCell& productRow(ZQOrderConfirmVC& screen)
    {
        // The product is row 0 of section 0; a dynamic_cast to a reference throws std::bad_cast
        // when that cell is no ZQOrderCell, which fails the test.
        return dynamic_cast<ZQOrderCell&>(*screen.tableView()->cellForRowAtIndexPath({0, 0}));
    }

    // The member chooses the method by its button and taps the pay button.
    void pay(const std::string& method)
    {
        // The method is chosen by its button's title; waiting and settling after the pay tap lets
        // the pay record arrive and the pay client be called before any check.
        app.tap(method);
        app.tap("确认支付");
        app.waitForAnswers();
        app.settle();
    }

    ZQPayDoneVC* resultPage() { return dynamic_cast<ZQPayDoneVC*>(app.topScreen()); }

    // key is declared before app, so members are destroyed in reverse and the key file outlives
    // the session that reads it.
    apptest::ThrowawayKey key;
    apptest::AppSession app;
};

TEST_F(MallPaymentTest, TheNewShopOrderShowsItsProductCityAndPriceAndPaysThePriceItShows)
{
    auto screen = openFromProduct();
    EXPECT_EQ(screen->title(), "支付");
    auto& row = productRow(*screen);
    EXPECT_EQ(row.goodsNameLB()->text(), "全年洗车卡");
    EXPECT_EQ(row.goodsDetailLB()->text(), "五座轿车");
    // The row shows the raw price "199" as a yearly price, while the total shows it to the cent as
    // ¥199.00.
    EXPECT_EQ(row.goodsMoneyLB()->text(), "¥199元/年");
    EXPECT_EQ(row.rebateLB()->text(), "返积分:5.0%");
    // The image URL joins the service's base URL and ListImg without its leading slash:
    // "/images/pixel.png" becomes baseURL + "images/pixel.png".
    EXPECT_EQ(row.goodsImage()->imageURL(), app.service().baseURL() + "images/pixel.png");
    EXPECT_EQ(screen->cityLB()->text(), "杭州");
    EXPECT_EQ(screen->totalPriceLB()->text(), "¥199.00");

    pay("支付宝");
    const auto records = app.requestsTo("safe/order/go");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("UnitePayID"), "UP201612150001");
    // Type "1" comes with the Alipay button; MembershipPaymentTest sees "2" for its UnionPay row.
    EXPECT_EQ(records[0].field("Type"), "1");
    const std::string order = screen->getOrderInfo();
    // out_trade_no is the unite pay id, not the order id; subject and body are the title and
    // property name; total_fee has two decimals.
    EXPECT_NE(order.find("&out_trade_no=\"UP201612150001\"&subject=\"全年洗车卡\"&body=\"五座轿车\""
                         "&total_fee=\"199.00\"&notify_url=\"http://pay.example.com/notify\""),
              std::string::npos)
        << order;
    EXPECT_TRUE(sdk::AlipayClient::shared()->hasPendingPayment());
    // Answering the pending payment closes it, so no payment is still pending when the next test
    // starts.
    EXPECT_TRUE(sdk::AlipayClient::shared()->answer("6001"));
    app.settle();
    app.waitForAnswers();
}

// The total shown is the amount signed, to the cent, however the price is written.
TEST_F(MallPaymentTest, TheTotalShownIsTheAmountSigned)
{
    struct Case {
        const char* price;
        const char* amount;
    };
    // "00088" must lose its leading zeros, and 16777217 is 2^24 + 1, the first whole number a
    // float cannot hold, so this case fails if the amount ever passes through float.
    for (const Case c : {Case{"88", "88.00"}, Case{"88.5", "88.50"}, Case{"00088", "88.00"}, Case{"0.01", "0.01"},
                         Case{"16777217", "16777217.00"}}) {
        SCOPED_TRACE(c.price);
        auto order = shopOrder();
        order->setPrice(core::Value(c.price));
        auto screen = openFromProduct(order);
        EXPECT_EQ(screen->totalPriceLB()->text(), std::string("¥") + c.amount);
        pay("支付宝");
        // Drawn again as the pay record arrives, the same.
        EXPECT_EQ(screen->totalPriceLB()->text(), std::string("¥") + c.amount);
        auto alipay = sdk::AlipayClient::shared();
        ASSERT_TRUE(alipay->hasPendingPayment());
        EXPECT_NE(alipay->pendingOrderString().find(std::string("&total_fee=\"") + c.amount + "\""), std::string::npos)
            << alipay->pendingOrderString();
        EXPECT_TRUE(alipay->answer("6001"));
        app.settle();
        // Popping to the root after each case means the next case opens its screen from the same
        // navigation stack.
        app.topNavigation()->popToRootViewControllerAnimated(false);
        app.settle();
    }
}

// The mall pays only a plain amount above zero with at most two decimals;
// it shows no total for any other price, and says so when paid.
TEST_F(MallPaymentTest, APriceThatIsNoPlainAmountToTheCentShowsNoTotalAndIsNotPaid)
{
    // Each of these is rejected: a hex float, an exponent, inf, nan, zero, a negative, an empty
    // string, three decimals, a missing leading or trailing digit, and spaces on either side.
    for (const char* price :
         {"0x1p20", "1e3", "inf", "nan", "0", "0.00", "-5", "", "88.999", "0.001", ".5", "88.", " 88", "88 "}) {
        SCOPED_TRACE(price);
        auto order = shopOrder();
        order->setPrice(core::Value(price));
        auto screen = openFromProduct(order);
        EXPECT_EQ(screen->totalPriceLB()->text(), "");
        pay("支付宝");
        // A rejected price ends with a toast alone: no pay record request and no pending Alipay
        // payment.
        EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"核对价格有误!"});
        EXPECT_TRUE(app.requestsTo("safe/order/go").empty());
        EXPECT_FALSE(sdk::AlipayClient::shared()->hasPendingPayment());
        app.advance(2500);
        app.topNavigation()->popToRootViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(MallPaymentTest, TheUnpaidMallOrderShowsItsOwnCityAndTotal)
{
    auto screen = openFromUnpaidOrder();
    EXPECT_EQ(screen->cityLB()->text(), "宁波");
    EXPECT_EQ(screen->totalPriceLB()->text(), "¥359.50");
    auto& row = productRow(*screen);
    EXPECT_EQ(row.goodsNameLB()->text(), "小保养套餐");
    EXPECT_EQ(row.goodsMoneyLB()->text(), "¥399元/年");
    EXPECT_EQ(row.goodsImage()->image(), nullptr) << "a product without a picture shows none";

    pay("银联支付");
    EXPECT_EQ(app.requestsTo("safe/order/go").at(0).field("UnitePayID"), "UP201612150002");
    EXPECT_NE(screen->getOrderInfo().find("&subject=\"小保养套餐\"&body=\"机油+机滤\"&total_fee=\"359.50\""),
              std::string::npos);
    // The UnionPay plug-in is given the CorePayData of the pay-record answer as its transaction
    // number.
    EXPECT_EQ(sdk::UnionPayClient::shared()->pendingTransactionNumber(), "201612150001");
    EXPECT_TRUE(sdk::UnionPayClient::shared()->answer("cancel"));
    app.settle();
    app.advance(2500);
}

TEST_F(MallPaymentTest, TheRebateLineShowsOnlyForARebateOfOneOrMore)
{
    struct Case {
        const char* rebate;
        const char* shown;
    };
    for (const Case c :
         {Case{"5", "返积分:5.0%"}, Case{"12.5", "返积分:12.5%"}, Case{"0", ""}, Case{"0.5", ""}, Case{nullptr, ""}}) {
        auto screen = openFromProduct(shopOrder(c.rebate));
        EXPECT_EQ(productRow(*screen).rebateLB()->text(), c.shown) << (c.rebate ? c.rebate : "missing");
        // Only one screen is pushed per case, so a single pop returns to the start.
        app.topNavigation()->popViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(MallPaymentTest, OnlyTheLastChosenMethodShowsChosenAndIsPaid)
{
    auto screen = openFromProduct();
    // Nothing is chosen when the screen opens, so tapping pay at once only brings the toast.
    EXPECT_EQ(screen->payType(), "");
    app.tap("确认支付");
    EXPECT_EQ(app.toastTexts(), std::vector<std::string>{"请选择支付方式！"});
    app.advance(2500);

    app.tap("支付宝");
    // Tapping a second button unselects the first; the chosen third button gives payType "3".
    app.tap("招商银行");
    EXPECT_FALSE(screen->alipayBtn()->isSelected());
    EXPECT_FALSE(screen->yinLianBtn()->isSelected());
    EXPECT_TRUE(screen->zsyhPayBtn()->isSelected());
    EXPECT_EQ(screen->payType(), "3");
}

TEST_F(MallPaymentTest, BackBeforeAPayRecordAsksBeforeLeavingTheOrderUnpaid)
{
    auto screen = openFromProduct();
    // Before any pay record, going back asks first; 取消 keeps the screen on top.
    app.tapBack();
    ASSERT_NE(app.alert(), nullptr);
    EXPECT_EQ(app.alert()->title(), "提示");
    EXPECT_EQ(app.alert()->message(), "确认放弃付款？ 订单已生成。");
    app.tapAlertButton("取消");
    app.settle();
    EXPECT_EQ(app.topScreen(), screen.get());

    // A refused pay record is no pay record: the question still comes.
    app.answer("safe/order/go", R"({"flag":0,"msg":"订单已关闭","data":{}})");
    pay("银联支付");
    app.advance(2500);
    app.tapBack();
    ASSERT_NE(app.alert(), nullptr);
    app.tapAlertButton("放弃付款");
    app.settle();
    EXPECT_NE(app.topScreen(), screen.get());
    EXPECT_EQ(app.alert(), nullptr);
}

TEST_F(MallPaymentTest, BackAfterAPayRecordLeavesWithoutAsking)
{
    auto screen = openFromProduct();
    pay("银联支付");
    // The member abandons the plug-in, then leaves.
    EXPECT_TRUE(sdk::UnionPayClient::shared()->answer("cancel"));
    app.settle();
    app.advance(2500);
    // The first back returns to the pay screen; the second leaves it without any alert, since a
    // pay record exists.
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.topScreen(), screen.get());
    app.tapBack();
    app.settle();
    EXPECT_EQ(app.alert(), nullptr);
    EXPECT_NE(app.topScreen(), screen.get());
}

TEST_F(MallPaymentTest, APaidResultOpensThePaidMallOrderWayAndRetiresThePayButton)
{
    auto screen = openFromProduct();
    pay("支付宝");
    EXPECT_TRUE(sdk::AlipayClient::shared()->answer("9000"));
    app.settle();
    auto* done = resultPage();
    ASSERT_NE(done, nullptr) << app.describe();
    // A mall payment opens the result with isStore set and isOrderPay cleared, and sends no
    // draw-right request.
    EXPECT_TRUE(done->payOK);
    EXPECT_FALSE(done->isOrderPay);
    EXPECT_TRUE(done->isStore);
    EXPECT_EQ(done->orderID, "201612150001");
    EXPECT_TRUE(app.requestsTo("safe/order/draw-right").empty());
    // Once paid, the pay button reads 已支付 and takes no taps, so the order cannot be paid twice
    // from this screen.
    EXPECT_EQ(screen->payBtn()->currentTitle(), "已支付");
    EXPECT_FALSE(screen->payBtn()->isUserInteractionEnabled());
}

TEST_F(MallPaymentTest, AnUnpaidResultKeepsThePayButton)
{
    auto screen = openFromProduct();
    pay("支付宝");
    EXPECT_TRUE(sdk::AlipayClient::shared()->answer("4000"));
    app.settle();
    // An unpaid result still opens the result page, with payOK false, and leaves the pay button as
    // it was.
    ASSERT_NE(resultPage(), nullptr);
    EXPECT_FALSE(resultPage()->payOK);
    EXPECT_EQ(screen->payBtn()->currentTitle(), "确认支付");
    EXPECT_TRUE(screen->payBtn()->isUserInteractionEnabled());
}

TEST_F(MallPaymentTest, TheBankPageCarriesTheOrderForTheResult)
{
    // CorePayData is a page on the session's service here; the bank method opens it in a
    // ZQWebViewCtrl.
    app.answer("safe/order/go", R"({"flag":1,"msg":"","data":{"NotifyUrl":"","CorePayData":")" +
                                    app.service().baseURL() + R"(web/links.html"}})");
    openFromProduct();
    pay("招商银行");
    // A second wait lets the page's own loading finish before the top screen is read.
    app.waitForAnswers();
    auto* page = dynamic_cast<ZQWebViewCtrl*>(app.topScreen());
    ASSERT_NE(page, nullptr) << app.describe();
    EXPECT_TRUE(page->isStore());
    EXPECT_FALSE(page->isOrderPay());
    EXPECT_EQ(page->orderID(), "201612150001");
}

TEST_F(MallPaymentTest, ChoosingACityChangesOnlyTheCityShown)
{
    auto screen = openFromProduct();
    app.tap("切换城市");
    app.waitForAnswers();
    app.settle();
    ASSERT_NE(dynamic_cast<ZQCityStationSelVC*>(app.topScreen()), nullptr) << app.describe();
    // Row 2 of the station section is the city that then shows as 上海.
    app.tapRow({ZQCityStationSelVC::kStationSection, 2});
    app.waitForAnswers();
    app.advance(1000);
    app.settle();
    ASSERT_EQ(app.topScreen(), screen.get()) << app.describe();
    EXPECT_EQ(screen->cityLB()->text(), "上海");
    // Only the shown name changes: the order's city code and the total stay as they were.
    EXPECT_EQ(screen->orderInfo()->City().text(), "11");
    EXPECT_EQ(screen->totalPriceLB()->text(), "¥199.00");
}

} // namespace
