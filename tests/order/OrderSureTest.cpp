// "确认订单" as the member sees it: the order's price rows with or without
// the app's own package, the car and insured data, the gifts, the total
// charged, the choice of a pay method by its row, and the insurance list
// behind the price header.

#include "order/ZQBaoXianHeaderVC.h"
#include "order/ZQInsuranceListVC.h"
#include "order/ZQOrderDetailCall.h"
#include "order/ZQOrderPayCell.h"
#include "order/ZQOrderSureVC.h"
#include "platform/ui/TableView.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds an order model by hand and opens the confirm screen on it, always from a logged-in
// session.
class OrderSureTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    // A null oakPrice leaves OakPrice unset. The gift goes in as a model inside a one-item list
    // because setGift takes a list Value.
    static std::shared_ptr<ZQOrderShowData> order(const char* oakPrice, bool withGifts = false)
    {
        auto data = ZQOrderShowData::create();
        data->setSafeOrderID(core::Value("201612140003"));
        data->setUnitePayID(core::Value("UP201612140003"));
        data->setPrice(core::Value("3560.00"));
        data->setInsurancePrice(core::Value("3380.00"));
        data->setInsuranceCompany(core::Value("松禾保险"));
        data->setOakCompany(core::Value("途沃养车套餐"));
        if (oakPrice) {
            data->setOakPrice(core::Value(oakPrice));
        }
        data->setCarPlate(core::Value("浙A1B2C3"));
        data->setInsuranceCity(core::Value("杭州"));
        data->setInsurancerName(core::Value("张三"));
        data->setInsurancerMobile(core::Value("13800138000"));
        data->setInsurancerIdCard(core::Value("330102199001011235"));
        data->setBussinessStartTime(core::Value("2017-01-01"));
        data->setSaliStartTime(core::Value("2017-01-01"));
        if (withGifts) {
            auto gift = GiftsData::create();
            gift->setGiftName(core::Value("免费洗车"));
            gift->setPrice(core::Value("88"));
            auto gifts = core::Value::newList();
            gifts.list()->append(core::Value::model(gift));
            data->setGift(gifts);
        }
        return data;
    }

    // The data and the id are set before app.open, so both are in place when the screen first
    // loads.
    std::shared_ptr<ZQOrderSureVC> openSure(const std::shared_ptr<ZQOrderShowData>& data)
    {
        auto screen = std::make_shared<ZQOrderSureVC>();
        screen->setData(data);
        screen->setSafeOrderID("201612140003");
        app.open(screen);
        return screen;
    }

    // tableView is dereferenced without a check, so it is only called on an opened screen.
    ui::TableView& table(ZQOrderSureVC& screen) { return *screen.tableView(); }

    ZQBaoXianHeaderVC& priceHeader(ZQOrderSureVC& screen)
    {
        return dynamic_cast<ZQBaoXianHeaderVC&>(*table(screen).headerViewForSection(0));
    }

    // The row is scrolled into view before its cell is fetched, then cast to the row cell type.
    ZQOrderDetailCall& row(ZQOrderSureVC& screen, int index)
    {
        app.scrollToRow({0, index});
        return dynamic_cast<ZQOrderDetailCall&>(*table(screen).cellForRowAtIndexPath({0, index}));
    }

    // The pay rows showing their tick, by row.
    std::vector<int> tickedPayRows(ZQOrderSureVC& screen)
    {
        std::vector<int> ticked;
        // Section 1 holds the three pay rows, indices 0 to 2.
        for (int index = 0; index < 3; ++index) {
            app.scrollToRow({1, index});
            auto& cell = dynamic_cast<ZQOrderPayCell&>(*table(screen).cellForRowAtIndexPath({1, index}));
            if (cell.xuanzheBtn()->isSelected()) {
                ticked.push_back(index);
            }
        }
        return ticked;
    }

    apptest::AppSession app;
};

TEST_F(OrderSureTest, WithoutTheAppsOwnPackageTheInsurerHeadsTheRows)
{
    // A missing OakPrice, "0" and "0.5" are all treated as no package, so the insurer's name and
    // price head the table. With "199" they are not.
    for (const char* oakPrice : {static_cast<const char*>(nullptr), "0", "0.5"}) {
        auto screen = openSure(order(oakPrice));
        EXPECT_EQ(screen->title(), "确认订单");
        EXPECT_EQ(screen->userInfoArray(), (std::vector<std::string>{"车牌号码", "投保城市", "投保人", "手机号",
                                                                     "身份证号", "商业险生效时间", "交强险生效时间"}));
        EXPECT_EQ(screen->userMessageArray().front(), "浙A1B2C3");
        EXPECT_EQ(priceHeader(*screen).nameLB()->text(), "松禾保险");
        EXPECT_EQ(priceHeader(*screen).grayLB()->text(), "¥3380.00");
        // The total is what "确认" charges: the order's price less 100.
        EXPECT_EQ(screen->priceLabel()->text(), "¥3460.00");
        // Two sections: the order rows and the pay rows. Gifts add a third.
        EXPECT_EQ(table(*screen).numberOfSections(), 2);
        // Each pass pops the screen, so the next price opens on a fresh screen.
        app.tapBack();
        app.settle();
    }
}

TEST_F(OrderSureTest, WithTheAppsOwnPackageBothPricesComeFirstInOrange)
{
    auto screen = openSure(order("199"));
    // With a package there are nine rows: the two price rows come first, followed by the seven
    // data rows. The header then shows the order's full price, while the charged total stays the
    // same as without a package.
    ASSERT_EQ(screen->userInfoArray().size(), 9u);
    EXPECT_EQ(row(*screen, 0).textLB()->text(), "松禾保险");
    EXPECT_EQ(row(*screen, 0).detailLB()->text(), "¥3380.00");
    EXPECT_EQ(row(*screen, 1).textLB()->text(), "途沃养车套餐");
    EXPECT_EQ(row(*screen, 1).detailLB()->text(), "¥199");
    for (const int index : {0, 1}) {
        EXPECT_EQ(row(*screen, index).detailLB()->textColor(), ui::Color::rgb(235, 91, 38));
    }
    EXPECT_NE(row(*screen, 2).detailLB()->textColor(), ui::Color::rgb(235, 91, 38));
    EXPECT_EQ(row(*screen, 2).textLB()->text(), "车牌号码");
    EXPECT_EQ(priceHeader(*screen).nameLB()->text(), "合计");
    EXPECT_EQ(priceHeader(*screen).grayLB()->text(), "¥3560.00");
    EXPECT_EQ(screen->priceLabel()->text(), "¥3460.00");
}

TEST_F(OrderSureTest, TheOrdersGiftsHaveASectionOfTheirOwn)
{
    auto screen = openSure(order(nullptr, true));
    ASSERT_EQ(table(*screen).numberOfSections(), 3);
    app.scrollToRow({2, 0});
    auto& gift = dynamic_cast<ZQOrderDetailCall&>(*table(*screen).cellForRowAtIndexPath({2, 0}));
    EXPECT_EQ(gift.textLB()->text(), "免费洗车");
    // A gift's price gets a per-year suffix, and its section heading is shown on screen.
    EXPECT_EQ(gift.detailLB()->text(), "¥88/年");
    EXPECT_TRUE(app.isShowing("途沃车险礼包"));
}

TEST_F(OrderSureTest, OnlyTheLastChosenPayMethodIsTickedAndPaid)
{
    app.answer("safe/order/go", R"({"flag":0,"msg":"订单已支付","data":{}})");
    auto screen = openSure(order(nullptr));
    // Before any tap, the chosen type is -1 and no row is ticked.
    EXPECT_EQ(screen->xuanzhoType(), -1);
    EXPECT_TRUE(tickedPayRows(*screen).empty());

    // Tapping row 0 and then row 1 leaves only row 1 ticked, and row 1 maps to pay type "2".
    app.tapRow({1, 0});
    app.tapRow({1, 1});
    EXPECT_EQ(tickedPayRows(*screen), std::vector<int>{1});
    // Tapping the chosen method again keeps it chosen.
    app.tapRow({1, 1});
    EXPECT_EQ(tickedPayRows(*screen), std::vector<int>{1});
    EXPECT_EQ(screen->payType(), "2");

    // Confirming sends exactly one request, whose Type field is the chosen pay type, even though
    // the answer refuses.
    app.tapBarItem("确认");
    app.waitForAnswers();
    ASSERT_EQ(app.requestsTo("safe/order/go").size(), 1u);
    EXPECT_EQ(app.requestsTo("safe/order/go")[0].field("Type"), "2");
    app.advance(2500);
}

TEST_F(OrderSureTest, ThePriceHeaderOpensTheOrdersInsuranceList)
{
    auto screen = openSure(order(nullptr));
    // Tapping the price header opens the insurance list for the same SafeOrderID the screen was
    // given.
    app.tap(priceHeader(*screen));
    app.settle();
    app.waitForAnswers();
    auto* list = dynamic_cast<ZQInsuranceListVC*>(app.topScreen());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->safeOrderID(), "201612140003");
    app.advance(2500);
}

} // namespace
