// The mall product detail as a member uses it: the product with its
// price, unit, deposit, rebate and tags; the property chips with the one
// chosen; the description page's height; the buy button that creates the
// shop order, or asks a guest to log in first.

#include "mall/ZQBuyServiceDetailVC.h"
#include "mall/ZQshangchengOrderVC.h"
#include "order/ZQOrderConfirmVC.h"
#include "platform/core/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/ZQLoginVC.h"
#include "shell/ZQUtils.h"
#include "tests/service/FixtureService.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Drives the product detail screen ZQBuyServiceDetailVC through an AppSession, then checks its
// labels, its chips and the requests it sent. The session answers each request path with a JSON
// body registered beforehand. The product and property helpers build the detail answer's JSON, and
// open registers that answer before pushing the screen. chipTitles reads which chip is chosen from
// its colours. Looping tests push one screen per case and tap back before the next, so one session
// serves every case; the buy tests follow the order request into ZQOrderConfirmVC and, once, into
// the shop order page.
constexpr const char* kDetailPath = "safe/product/detail";
constexpr const char* kOrderPath = "safe/order/creat-oak-shop-order";
// Background of the chosen chip and border of every chip; chipTitles compares against it exactly,
// so any other shade counts as not chosen.
const ui::Color kServiceOrange = ui::Color::rgb(235, 91, 38);

// A product answer: the product's fields, then its properties and tags.
std::string product(const std::string& info, const std::string& properties = "[]", const std::string& tags = "[]")
{
    // The fixed fields come first, and the caller's info is spliced in before the closing brace
    // with its own leading comma. An empty info therefore still gives valid JSON, with no Price,
    // Category or Deposit at all.
    return R"({"flag":1,"msg":"","data":{"prodoctInfo":{"ProductID":"12","Name":"精致洗车","ProductDetail":"内外精洗",)"
           R"("ListImg":"/images/pixel.png","DetailImg":"<p>服务内容</p>")" +
           (info.empty() ? "" : "," + info) + R"(},"property":)" + properties + R"(,"Tags":)" + tags + "}}";
}

// A property with its id, name and price.
std::string property(const std::string& id, const std::string& name, const std::string& price)
{
    // Sort is the same for every property, so the tests set the chips' order through the array
    // alone.
    return R"({"PropertyID":")" + id + R"(","Sort":"1","PropertyName":")" + name + R"(","Price":")" + price + R"("})";
}

// Ids 121 to 123 cost 99.00, 129.00 and 149.00. The first is chosen on opening; 122 and 123 are
// what the tap and order tests expect after choosing SUV or 七座车.
const std::string kThreeProperties = "[" + property("121", "轿", "99.00") + "," + property("122", "SUV", "129.00") +
                                     "," + property("123", "七座车", "149.00") + "]";

class ServiceDetailTest : public testing::Test {
protected:
    // The product opened from the mall list in Hangzhou's station.
    std::shared_ptr<ZQBuyServiceDetailVC> open(const std::string& answer, const char* station = "11")
    {
        // Registered before the push, so the detail request the screen sends on opening is
        // answered with this body.
        app.answer(kDetailPath, answer);
        auto detail = std::make_shared<ZQBuyServiceDetailVC>();
        detail->ProductID = core::Value("12");
        // A null station leaves cityStaionID and cityName unset, as when a web page's link opens
        // the screen. The order test then expects no City field. An empty string is set, yet per
        // that test it also sends no City.
        if (station) {
            detail->cityStaionID = core::Value(station);
            detail->cityName = core::Value("杭州");
        }
        detail->hidesBottomBarWhenPushed = true;
        app.open(detail);
        // The wait lets the detail answer land and settle lets what it set off run, so chips and
        // frames are final when the test reads them.
        app.waitForAnswers();
        app.settle();
        return detail;
    }

    // The chips' titles, with a '*' after the highlighted one.
    static Strings chipTitles(const ZQBuyServiceDetailVC& detail)
    {
        Strings titles;
        for (auto* chip : detail.chips()) {
            // The title colour is checked along with the background, so a chip with an orange
            // background and dark text, or the reverse, fails here instead of passing as chosen or
            // not.
            const bool lit = chip->backgroundColor() == kServiceOrange;
            EXPECT_EQ(chip->currentTitleColor(), lit ? ui::Color::white() : ui::Color::rgb(51, 51, 51));
            // After a tap on SUV, for example, the three chips read 轿, SUV* and 七座车.
            titles.push_back(chip->currentTitle() + (lit ? "*" : ""));
        }
        return titles;
    }

    apptest::AppSession app;
};

TEST_F(ServiceDetailTest, TheProductShowsItsPriceWithItsUnitOrTheDeposit)
{
    struct Case {
        const char* category;
        const char* deposit;
        const char* money;
        const char* unit;
        bool depositShown;
    };
    app.startLoggedIn();
    // Category 1 gives the yearly unit 元/年 and category 2 the plain 元. A deposit of 0 or 0.9
    // leaves the price and the deposit labels as they were. A deposit of 50 shows ¥50 with the
    // unit 元, even in category 1, and reveals all three deposit labels.
    for (const Case c : {Case{"1", "0", "¥100", "元/年", false}, Case{"2", "0", "¥100", "元", false},
                         Case{"1", "0.9", "¥100", "元/年", false}, Case{"1", "50", "¥50", "元", true}}) {
        auto detail = open(product(R"("Category":")" + std::string(c.category) + R"(","Price":"100","Deposit":")" +
                                   c.deposit + R"(")"));
        EXPECT_EQ(app.topNavigation()->navigationBar().titleText(), "商品详情");
        EXPECT_EQ(detail->serviceNameLB()->text(), "精致洗车");
        EXPECT_EQ(detail->commodRepresentLB()->text(), "内外精洗");
        EXPECT_EQ(detail->moneyLB()->text(), c.money) << c.deposit;
        EXPECT_EQ(detail->unitDetailLB()->text(), c.unit) << c.category << c.deposit;
        // The three deposit labels are hidden or shown together.
        for (auto* label : {detail->paymentLB(), detail->paymentDetailLB(), detail->paymentUnitLB()}) {
            EXPECT_EQ(label->isHidden(), !c.depositShown) << c.deposit;
        }
        // A second wait lets the list picture's own request finish before its image is read.
        app.waitForAnswers();
        ASSERT_NE(detail->listImgView()->image(), nullptr);
        // The image is named by the full address that pictureAddress makes from the relative
        // ListImg path; the fixture picture is one pixel square.
        EXPECT_EQ(detail->listImgView()->image()->name(), ZQUtils::pictureAddress("/images/pixel.png"));
        EXPECT_EQ(detail->listImgView()->image()->size(), (ui::Size{1, 1}));
        // Without properties no chip is made and the price carries ¥. With chips, the price shows
        // bare, as in the chip tests below.
        EXPECT_TRUE(detail->chips().empty());
        app.tapBack();
        app.settle();
    }
    // Every case sent a detail request; the first is enough to show that the screen's ProductID
    // goes out as the field of that name.
    ASSERT_FALSE(app.requestsTo(kDetailPath).empty());
    EXPECT_EQ(app.requestsTo(kDetailPath)[0].field("ProductID"), "12");
}

TEST_F(ServiceDetailTest, ARebateOfAtLeastOnePercentShowsWithOneDecimal)
{
    struct Case {
        const char* rebate;
        const char* shown;
    };
    app.startLoggedIn();
    // Below 1 percent nothing shows, as with an empty value. From 1 up the value gets one decimal,
    // so 3 reads 3.0% and 2.75 reads 2.8%.
    for (const Case c : {Case{"0.5", ""}, Case{"3", "返积分3.0%"}, Case{"2.75", "返积分2.8%"}, Case{"", ""}}) {
        auto detail = open(product(R"("RebatePercent":")" + std::string(c.rebate) + R"(")"));
        EXPECT_EQ(detail->rebatePercentLB()->text(), c.shown) << c.rebate;
        app.tapBack();
        app.settle();
    }
}

TEST_F(ServiceDetailTest, TheTagsShowTheirPictures)
{
    struct Case {
        const char* tags;
        const char* first; // "" hidden
        const char* second;
    };
    app.startLoggedIn();
    // 热 maps to list-taghot and 新 to list-tagnew. The first image view shows whichever tag comes
    // first, so with [新, 热] taghotImage holds list-tagnew. Views without a tag are hidden.
    for (const Case c : {Case{R"(["热"])", "list-taghot", ""}, Case{R"(["新"])", "list-tagnew", ""},
                         Case{R"(["热","新"])", "list-taghot", "list-tagnew"},
                         Case{R"(["新","热"])", "list-tagnew", "list-taghot"}, Case{"[]", "", ""}}) {
        auto detail = open(product("", "[]", c.tags));
        // A hidden view counts as empty, whatever picture it still holds.
        auto shown = [](ui::ImageView& tag) { return tag.isHidden() ? std::string() : tag.image()->name(); };
        EXPECT_EQ(shown(*detail->taghotImage()), c.first) << c.tags;
        EXPECT_EQ(shown(*detail->tagnewImage()), c.second) << c.tags;
        app.tapBack();
        app.settle();
    }
}

TEST_F(ServiceDetailTest, TheFirstChipIsChosenAndItsPriceShows)
{
    app.startLoggedIn();
    auto detail = open(product(R"("Price":"99.00")", kThreeProperties));
    EXPECT_EQ(chipTitles(*detail), (Strings{"轿*", "SUV", "七座车"}));
    EXPECT_EQ(detail->moneyLB()->text(), "99.00");
    EXPECT_EQ(detail->selectedPropertyID(), "121");
    // btnTagNum holds the chosen chip's tag. Chips are tagged from 100 in array order, so the
    // first chip, 121, gives 100 and the third gives 102.
    EXPECT_EQ(detail->btnTagNum(), 100);
    const auto chips = detail->chips();
    EXPECT_EQ(chips[0]->tag(), 100);
    EXPECT_EQ(chips[2]->tag(), 102);
    // Chips that are not chosen keep the orange outline, 0.5 wide with corners of 5.
    EXPECT_EQ(chips[1]->layer().borderWidth(), 0.5);
    EXPECT_EQ(chips[1]->layer().borderColor(), kServiceOrange);
    EXPECT_EQ(chips[1]->layer().cornerRadius(), 5);
}

TEST_F(ServiceDetailTest, ChipsLieInRowsWithinTheScreen)
{
    struct Case {
        std::vector<std::string> names;
        std::vector<ui::Rect> frames;
    };
    // At 320 points wide, the second case's fourth chip no longer fits on the first row.
    app.setScreenSize({320, 568});
    app.startLoggedIn();
    // Sixty characters, far wider than the screen, to force the cut.
    const std::string twenty(60, 'x');
    // Chips start at x 10 with a gap of 10: 10 + 21 + 10 = 41 and 41 + 34 + 10 = 85. In the second
    // case, 202 + 86 + 10 = 298, and 298 + 34 = 332 passes 320, so 五座 starts a row at y 25 + 40 =
    // 65. A cut name is 320 − 30 = 290 wide.
    for (const Case& c : {
             // One row at 10, 41 and 85.
             Case{{"轿", "两座", "七座车"}, {{10, 25, 21, 30}, {41, 25, 34, 30}, {85, 25, 47, 30}}},
             // The fourth would pass the edge: a second row, 40 lower.
             Case{{"五座轿车五座", "五座轿车五座", "五座轿车五座", "五座"},
                  {{10, 25, 86, 30}, {106, 25, 86, 30}, {202, 25, 86, 30}, {10, 65, 34, 30}}},
             // A name too long for the screen is cut to its width less 30, on a row of its own.
             Case{{"轿", twenty}, {{10, 25, 21, 30}, {10, 65, 290, 30}}},
         }) {
        std::string properties = "[";
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            // Ids start at 1 and every price is 10; only the names set the widths.
            properties += (i ? "," : "") + property(std::to_string(i + 1), c.names[i], "10");
        }
        auto detail = open(product("", properties + "]"));
        const auto chips = detail->chips();
        ASSERT_EQ(chips.size(), c.frames.size());
        for (std::size_t i = 0; i < chips.size(); ++i) {
            EXPECT_EQ(chips[i]->frame(), c.frames[i]) << c.names[i];
        }
        // The upper area grows by the rows, down to 25 under the last one; the page follows it.
        const double lastRow = c.frames.back().y();
        // One row gives 100 + 25 + 25 = 150 and two rows give 100 + 65 + 25 = 190. belowScrollView
        // starts at that same y, directly below the upper area.
        EXPECT_EQ(detail->aboveView()->frame().height(), 100 + lastRow + 25);
        EXPECT_EQ(detail->belowScrollView()->frame().y(), 100 + lastRow + 25);
        app.tapBack();
        app.settle();
    }
}

TEST_F(ServiceDetailTest, ATapChoosesAChipAndASecondTapOnlyRemovesTheHighlight)
{
    app.startLoggedIn();
    auto detail = open(product(R"("Price":"99.00")", kThreeProperties));
    // Kept to show that laying the chips out again on each tap leaves the height unchanged.
    const double height = detail->aboveView()->frame().height();

    app.tap("SUV");
    EXPECT_EQ(chipTitles(*detail), (Strings{"轿", "SUV*", "七座车"}));
    EXPECT_EQ(detail->moneyLB()->text(), "129.00");
    EXPECT_EQ(detail->selectedPropertyID(), "122");

    // A second tap on the chosen chip only clears the highlight. btnTagNum becomes -1, while the
    // price and selectedPropertyID keep SUV's 129.00 and 122.
    app.tap("SUV");
    EXPECT_EQ(chipTitles(*detail), (Strings{"轿", "SUV", "七座车"}));
    EXPECT_EQ(detail->btnTagNum(), -1);
    EXPECT_EQ(detail->moneyLB()->text(), "129.00");
    EXPECT_EQ(detail->selectedPropertyID(), "122");

    // Laid out again, the chips replace the ones before and the area keeps its height.
    EXPECT_EQ(detail->chips().size(), 3U);
    EXPECT_EQ(detail->aboveView()->frame().height(), height);
    EXPECT_EQ(detail->belowScrollView()->frame().y(), detail->aboveView()->frame().maxY());

    // After the clear, a tap on another chip chooses it, and the order then carries its id 123.
    app.tap("七座车");
    app.tap("立即购买");
    app.waitForAnswers();
    app.settle();
    const auto asked = app.requestsTo(kOrderPath);
    // Exactly one order request, so none of the earlier taps sent one.
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].field("PropertyID"), "123");
}

TEST_F(ServiceDetailTest, ASingleChipStaysChosen)
{
    app.startLoggedIn();
    auto detail = open(product("", "[" + property("121", "五座轿车", "99.00") + "]"));
    EXPECT_EQ(chipTitles(*detail), Strings{"五座轿车*"});
    // With a single chip a tap never clears it: the highlight, btnTagNum 100 and id 121 all stay.
    app.tap("五座轿车");
    EXPECT_EQ(chipTitles(*detail), Strings{"五座轿车*"});
    EXPECT_EQ(detail->btnTagNum(), 100);
    EXPECT_EQ(detail->selectedPropertyID(), "121");
}

TEST_F(ServiceDetailTest, TheDescriptionPageGetsItsHeight)
{
    // The page's text is laid out at the page's width in lines 20 high,
    // with a margin of 8 above and below; the page is at least 400 high.
    struct Case {
        ui::Size screen;
        double scale;
        int paragraphs;
        double content;
        double page;
    };
    // The expected page is the content plus 450 at scale 2, and the content alone at scale 3. One
    // paragraph gives 20 + 8 + 8 = 36, raised to 400. Fifty paragraphs give 50 × 20 + 16 = 1016,
    // so the page is 1466 at scale 2.
    for (const Case c : {Case{{375, 667}, 2, 1, 400, 850}, Case{{414, 736}, 3, 1, 400, 400},
                         Case{{375, 667}, 2, 50, 1016, 1466}, Case{{414, 736}, 2, 0, 400, 850}}) {
        // A fresh session per case, because screen size and scale are set before starting. The
        // shared main screen's scale is reset at the end of each pass so it does not carry into
        // later cases.
        apptest::AppSession phone;
        phone.setScreenSize(c.screen);
        ui::Screen::main().setScale(c.scale);
        phone.startLoggedIn();
        std::string page = "<html><head><title>服务</title></head><body>";
        for (int i = 0; i < c.paragraphs; ++i) {
            page += "<p>服务内容</p>";
        }
        page += "</body></html>";
        // Written out instead of built with product, so no ProductID, ListImg or price fields come
        // with it.
        phone.answer(kDetailPath, R"({"flag":1,"msg":"","data":{"prodoctInfo":{"Name":"精致洗车","DetailImg":")" +
                                      page + R"("},"property":[],"Tags":[]}})");
        auto detail = std::make_shared<ZQBuyServiceDetailVC>();
        detail->ProductID = core::Value("12");
        phone.open(detail);
        phone.waitForAnswers();
        phone.settle();
        EXPECT_FALSE(detail->webView()->isHidden());
        EXPECT_EQ(detail->belowScrollView()->contentSize().height, c.content) << c.paragraphs;
        EXPECT_EQ(detail->webView()->frame().height(), c.page) << c.paragraphs << " " << c.scale;
        ui::Screen::main().reset();
    }
}

TEST_F(ServiceDetailTest, ADescriptionPageHeightThatIsNoNumberOrHugeIsTakenAsTheLeast)
{
    // A page's script may put any body in place of the document's.
    struct Case {
        const char* height;
        double content;
    };
    // Infinite and not-a-number heights fall back to 400, as does any height above 100000. 100000
    // itself is kept, and 2000.5 loses its fraction to 2000. In each case the page is the content
    // plus 450 at these settings.
    for (const Case c : {Case{"1/0", 400}, Case{"0/0", 400}, Case{"-1/0", 400}, Case{"1e300", 400}, Case{"100001", 400},
                         Case{"100000", 100000}, Case{"2000.5", 2000}}) {
        apptest::AppSession phone;
        phone.setScreenSize({375, 667});
        ui::Screen::main().setScale(2);
        phone.startLoggedIn();
        // The script replaces document.body with a plain object whose scrollHeight is the case's
        // expression, so the screen reads whatever that expression gives.
        phone.answer(kDetailPath, R"({"flag":1,"msg":"","data":{"prodoctInfo":{"Name":"精致洗车","DetailImg":")"
                                  R"(<p>服务内容</p><script>document.body = {scrollHeight: )" +
                                      std::string(c.height) + R"(};</script>"},"property":[],"Tags":[]}})");
        auto detail = std::make_shared<ZQBuyServiceDetailVC>();
        detail->ProductID = core::Value("12");
        phone.open(detail);
        phone.waitForAnswers();
        phone.settle();
        EXPECT_EQ(detail->belowScrollView()->contentSize().height, c.content) << c.height;
        EXPECT_EQ(detail->webView()->frame().height(), c.content + 450) << c.height;
        ui::Screen::main().reset();
    }
}

TEST_F(ServiceDetailTest, ARefusedProductShowsTheMessageAndNoChips)
{
    app.startLoggedIn();
    // A flag of 0 is a refusal: its msg is shown and the properties in data are ignored, so no
    // chip, name or description page appears.
    auto detail =
        open(R"({"flag":0,"msg":"商品已下架","data":{"property":[{"PropertyID":"1","PropertyName":"轿车"}]}})");
    EXPECT_EQ(app.toastTexts(), Strings{"商品已下架"});
    EXPECT_TRUE(detail->chips().empty());
    EXPECT_EQ(detail->serviceNameLB()->text(), "");
    EXPECT_TRUE(detail->webView()->isHidden());
    app.advance(2500);
}

TEST_F(ServiceDetailTest, AGuestWhoBuysIsAskedToLogInFirst)
{
    // Launched as seen before but without logging in, so the session is a guest.
    app.markLaunchedBefore();
    app.launch();
    open(product("", kThreeProperties));
    app.tap("立即购买");
    app.settle();
    ASSERT_NE(app.topScreen(), nullptr);
    // The buy button pushes the login screen instead of sending the order.
    EXPECT_NE(dynamic_cast<ZQLoginVC*>(app.topScreen()), nullptr);
    EXPECT_TRUE(app.requestsTo(kOrderPath).empty());
}

TEST_F(ServiceDetailTest, TheShopOrderCarriesTheChosenPropertyAndTheStation)
{
    struct Case {
        std::string properties;
        const char* station; // null: opened by a web page's link
        std::optional<std::string> propertyID;
        std::optional<std::string> city;
    };
    app.startLoggedIn();
    // With chips, the first one's id 121 goes as PropertyID; with none the field is left out. City
    // carries station 11, and it is left out both when no station was set and when the station is
    // empty.
    for (const Case& c :
         {Case{kThreeProperties, "11", "121", "11"}, Case{"[]", "11", std::nullopt, "11"},
          Case{kThreeProperties, nullptr, "121", std::nullopt}, Case{kThreeProperties, "", "121", std::nullopt}}) {
        open(product("", c.properties), c.station);
        app.tap("立即购买");
        app.waitForAnswers();
        app.settle();
        const auto asked = app.requestsTo(kOrderPath);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().field("Token"), apptest::AppSession::kToken);
        EXPECT_EQ(asked.back().field("ProductID"), "12");
        EXPECT_EQ(asked.back().field("PropertyID"), c.propertyID);
        EXPECT_EQ(asked.back().field("City"), c.city);
        ASSERT_NE(dynamic_cast<ZQOrderConfirmVC*>(app.topScreen()), nullptr);
        // Leaving the payment screen asks whether to give up paying. 放弃付款 confirms, and a second
        // back leaves the product for the next case.
        app.tapBack();
        app.tapAlertButton("放弃付款");
        app.settle();
        app.tapBack();
        app.settle();
    }
}

TEST_F(ServiceDetailTest, BuyingCreatesTheShopOrderAndHandsItToItsPayment)
{
    app.startLoggedIn();
    auto detail = open(product("", kThreeProperties));
    app.tap("SUV");
    app.tap("立即购买");
    app.waitForAnswers();
    app.settle();
    auto* payment = dynamic_cast<ZQOrderConfirmVC*>(app.topScreen());
    ASSERT_NE(payment, nullptr) << app.describe();
    EXPECT_EQ(payment->title(), "支付");
    EXPECT_FALSE(payment->orderBOOL());
    // The name SUV/MPV and the order ids come from the service's order answer, not from the chip
    // title SUV.
    EXPECT_EQ(payment->orderInfo()->PropertyName().text(), "SUV/MPV");
    EXPECT_EQ(payment->unite_pay_id(), "UP201612150008");
    EXPECT_EQ(payment->orderID(), "201612150008");
    EXPECT_EQ(payment->cityName(), "杭州");
    EXPECT_EQ(payment->totalPriceLB()->text(), "¥129.00");
    // Three screens: the one below, the product, and the payment on top.
    EXPECT_EQ(app.stack().size(), 3U) << "the product stays under its payment";
}

TEST_F(ServiceDetailTest, TheYearsCardBoughtInShanghaiShowsItselfItsPriceAndShanghaiOnItsOrder)
{
    // The demo's own answers: the card's detail, its order and the order's page.
    app.startLoggedIn();
    // No answer is registered here, so product 102 and its order come from the service's own data,
    // opened in station 13.
    auto detail = std::make_shared<ZQBuyServiceDetailVC>();
    detail->ProductID = core::Value("102");
    detail->cityStaionID = core::Value("13");
    detail->cityName = core::Value("上海");
    detail->hidesBottomBarWhenPushed = true;
    app.open(detail);
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(chipTitles(*detail), (Strings{"五座轿车*", "SUV/MPV"}));
    app.tap("立即购买");
    app.waitForAnswers();
    app.settle();
    auto* payment = dynamic_cast<ZQOrderConfirmVC*>(app.topScreen());
    ASSERT_NE(payment, nullptr) << app.describe();
    EXPECT_EQ(payment->orderInfo()->Title().text(), "全年洗车卡");
    EXPECT_EQ(payment->orderInfo()->PropertyName().text(), "五座轿车");
    EXPECT_EQ(payment->totalPriceLB()->text(), "¥699.00");
    EXPECT_EQ(payment->cityLB()->text(), "上海");

    // Paid (its channel tells the service), the order's page, as the paid
    // result opens it.
    httplib::Client service("127.0.0.1", app.service().port());
    // The payment notice goes straight to the service and names the order by its unite_pay_id. The
    // service replies success when it takes the notice.
    const httplib::Params notice{{"out_trade_no", payment->unite_pay_id()}, {"trade_status", "TRADE_SUCCESS"}};
    const auto told = service.Post(std::string("/") + fixture::FixtureService::kNoticePath, notice);
    ASSERT_TRUE(told);
    ASSERT_EQ(told->body, "success");
    // The shop order page is opened with the order id that the payment screen held.
    auto order = std::make_shared<ZQshangchengOrderVC>();
    order->setSafeOrderID(payment->orderID());
    app.open(order);
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(order->nameLB()->text(), "全年洗车卡");
    EXPECT_EQ(order->totalPriceLB()->text(), "¥699.00");
    EXPECT_EQ(order->cityNameLB()->text(), "上海");
}

TEST_F(ServiceDetailTest, ARefusedShopOrderShowsTheMessageAndStays)
{
    app.startLoggedIn();
    auto detail = open(product("", kThreeProperties));
    // A refusal shows its msg and the product screen stays on top.
    app.answer(kOrderPath, R"({"flag":0,"msg":"库存不足","data":{}})");
    app.tap("立即购买");
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.toastTexts(), Strings{"库存不足"});
    EXPECT_EQ(app.topScreen(), detail.get());
    app.advance(2500);

    // A 502 with a plain-text body gives the generic network toast, and no spinner is left
    // afterwards.
    app.answerRaw(kOrderPath, {502, "text/plain", "bad gateway", 0});
    app.tap("立即购买");
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.toastTexts(), Strings{"请求失败..."});
    EXPECT_EQ(app.topScreen(), detail.get());
    EXPECT_TRUE(app.spinnerTexts().empty());
    app.advance(2500);
}

TEST_F(ServiceDetailTest, AFailedProductRequestShowsTheNetworkToast)
{
    app.startLoggedIn();
    // A 500 on the detail gives the network toast, no chips and no spinner left.
    app.answerRaw(kDetailPath, {500, "text/plain", "down", 0});
    auto detail = std::make_shared<ZQBuyServiceDetailVC>();
    detail->ProductID = core::Value("12");
    app.open(detail);
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.toastTexts(), Strings{"请求失败..."});
    EXPECT_TRUE(detail->chips().empty());
    EXPECT_TRUE(app.spinnerTexts().empty());
    app.advance(2500);
}

TEST_F(ServiceDetailTest, BothPhoneButtonsCallCustomerService)
{
    app.startLoggedIn();
    open(product(""));
    // One button is found by its name callNumber and the other by its title. Each opens the
    // settings' service phone as a tel: address, so two equal URLs are recorded.
    app.tap(app.findByName("callNumber"));
    app.tap("电话咨询");
    const std::string call = "tel:" + core::Settings::current().servicePhone;
    EXPECT_EQ(ui::Application::shared().openedURLs(), (Strings{call, call}));
}

} // namespace
