// The quote list as a person uses it after asking for a quote: the
// insurers' premiums, own add-on items chosen one by one or all at once and
// priced into every insurer's premium, the four sort tabs with a late
// answer for a former tab, the pull-down, the failures' toasts, and the
// screens a row opens.

#include "api/InsuranceModel.h"
#include "api/InsurancesText.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "platform/ui/Hud.h"
#include "platform/ui/TableView.h"
#include "quote/ZQBaoXianDetailsVC.h"
#include "quote/ZQCheXianFastVC.h"
#include "quote/ZQNav0ViewController.h"
#include "quote/ZQOtherCheXianCell.h"
#include "quote/ZQPriceDetailCell.h"
#include "quote/ZQPriceDetailHeader.h"
#include "quote/ZQPriceDetailVC.h"
#include "tests/quote/QuoteScreenTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Every quote request the list sends goes to this path: the first one, each tab's and the
// pull-down's. The tests count and read requests by this path.
constexpr const char* kListQuotePath = "safe/standard-price/insurance-quote";

// Two own items of the provider "途沃" (the glass cover's and the scratch
// cover's stand-ins) and three insurers: one that lists both covers, one
// that lists only the glass cover, and one whose premium is not a number.
constexpr const char* kQuote = R"({"flag":1,"msg":"","data":{
  "OakInsurance":{"InsuranceCompany":"途沃","RebatePercent":"5","Perporty1":"正品保障","Perporty3":"上门服务",
    "Insurance":[
      {"InsuranceID":"6","Name":"途沃玻璃","Price":"150","ProductID":"900","Description":"玻璃破损包修",
       "OriginPrice":"200","InsuranceName":"玻璃险"},
      {"InsuranceID":"7","Name":"途沃划痕","Price":"80","ProductID":"901","Description":"划痕免费补漆",
       "OriginPrice":"120","InsuranceName":"划痕险"}]},
  "InsuranceCompany":[
    {"InsuranceCompany":"青鸾保险","InsuranceCompanyID":"100","IsDiscount":"1","IsGift":"0","IsRebate":"1",
     "Star":"4","RebatePercent":"5.5","Perporty1":"理赔快","Perporty2":"","Price":"2000.00",
     "PriceDetail":[{"InsuranceID":"6","Price":"200"},{"InsuranceID":"7","Price":"100.5"}]},
    {"InsuranceCompany":"松禾保险","InsuranceCompanyID":"101","IsDiscount":"0","IsGift":"1","IsRebate":"0",
     "Star":2,"RebatePercent":"6","Perporty1":"理赔快","Perporty2":"服务好","Perporty3":"网点多","Price":2345678.91,
     "PriceDetail":[{"InsuranceID":"6","Price":"300"},{"InsuranceID":"6","Price":"999"}]},
    {"InsuranceCompany":"垄原保险","InsuranceCompanyID":"105","Star":"9","Price":"待定","PriceDetail":[]}]
}})";

// One insurer only, to tell one answer from another.
std::string quoteOf(const std::string& insurer)
{
    // The provider has no name and an empty own-item list, so the list shows no own-item header.
    // The only insurer has id 1 and a premium of 1000.
    return R"({"flag":1,"msg":"","data":{"OakInsurance":{"Insurance":[]},"InsuranceCompany":[)"
           R"({"InsuranceCompany":")" +
           insurer + R"(","InsuranceCompanyID":"1","Price":"1000"}]}})";
}

// Each test pushes the list with openList() and reads rows through the base's row(), which scrolls
// a row into view before casting its cell.
class QuoteListTest : public quotetest::QuoteScreenTest {
protected:
    void SetUp() override
    {
        // This default answer is set before the app starts. A test that wants another quote calls
        // answer() again before openList(), and that later answer is the one used.
        app.answer(kListQuotePath, kQuote);
        app.startLoggedIn();
    }

    // The list as the quick quote opens it, with two chosen coverages.
    ZQPriceDetailVC& openList()
    {
        // The first coverage is a model and the second a plain dictionary. The first test checks
        // that both go out as dictionaries and that the model is replaced by its dictionary inside
        // this same list.
        auto glass = InsuranceModel::create();
        glass->setCategory(core::Value("2"));
        glass->setInsuranceID(core::Value("6"));
        glass->setRange(core::Value("国产玻璃"));
        // Kept in the fixture so tests can check that the list and the detail hold this very list
        // object.
        coverages = core::makeList(
            {core::Value::model(glass), core::Value(core::makeDictionary({{"InsuranceID", core::Value("1")}}))});
        auto screen = std::make_shared<ZQPriceDetailVC>();
        // These values come back in the quote request (City 330100, Price 12.5, Cate 1) and in the
        // detail screen's fields.
        screen->Price = core::Value("12.5");
        screen->City = core::Value("330100");
        screen->cityName = core::Value("杭州");
        screen->Cate = core::Value("1");
        screen->insuranceAry = coverages;
        screen->hidesBottomBarWhenPushed = true;
        app.open(screen);
        // Waits for the first quote answer and the spinner, so the insurer rows exist when this
        // returns.
        answered();
        return *screen;
    }

    // A dynamic_cast to a reference throws std::bad_cast when another screen is on top, such as
    // after a row opened the detail.
    ZQPriceDetailVC& list() { return dynamic_cast<ZQPriceDetailVC&>(*app.topScreen()); }
    // Feeds the base's row() helper with the list's table.
    ui::TableView& table() override { return *list().baseTable(); }

    ZQOtherCheXianCell& insurer(int index) { return row<ZQOtherCheXianCell>(ZQPriceDetailVC::kInsurerSection, index); }
    ZQPriceDetailCell& ownItem(int index) { return row<ZQPriceDetailCell>(ZQPriceDetailVC::kOwnItemSection, index); }

    ZQPriceDetailHeader& header()
    {
        // Scrolls back to the top before asking for the section-0 header, because earlier row
        // reads scroll rows into view. A missing header throws with the app's description.
        table().setContentOffset({0, 0});
        auto* view = dynamic_cast<ZQPriceDetailHeader*>(table().headerViewForSection(0));
        if (!view) {
            throw std::runtime_error("no own-item header\n" + app.describe());
        }
        return *view;
    }

    // A tap on the header away from its box.
    void tapHeader() { app.tap(*header().InsurCompanyLB()); }
    // Each tap on the row's big button toggles that own item's choice.
    void tick(int item) { app.tap(*ownItem(item).bigBtn()); }

    Strings shownPrices()
    {
        Strings prices;
        for (int i = 0; i < table().numberOfRowsInSection(ZQPriceDetailVC::kInsurerSection); ++i) {
            auto& cell = insurer(i);
            const auto& old = *cell.originPriceLB();
            // Each insurer's premium, followed by the struck original between ~~ when that label
            // is visible. For example, choosing the glass item gives "¥1950.00 ~~¥2000.00~~".
            prices.push_back(cell.priceLB()->text() + (old.isHidden() ? "" : " ~~" + old.text() + "~~"));
        }
        return prices;
    }

    Strings insurerNames()
    {
        Strings names;
        for (int i = 0; i < table().numberOfRowsInSection(ZQPriceDetailVC::kInsurerSection); ++i) {
            names.push_back(insurer(i).chexianNameLB()->text());
        }
        return names;
    }

    // The chosen ids as the list holds them. Ticking 7 then 6 gives 7 first, while select-all
    // gives list order.
    Strings chosenIDs()
    {
        Strings ids;
        for (const auto& id : *list().InsuranceIDAry()) {
            ids.push_back(id.text());
        }
        return ids;
    }
};

TEST_F(QuoteListTest, AsksForTheQuoteWithTheCoveragesAsDictionaries)
{
    auto& screen = openList();
    EXPECT_EQ(screen.title(), "快速报价");
    const auto sent = app.requestsTo(kListQuotePath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(sent[0].field("City"), "330100");
    EXPECT_EQ(sent[0].field("Price"), "12.5");
    EXPECT_EQ(sent[0].field("Cate"), "1");
    // The model's three fields and the dictionary's one field go out as a single JSON array in the
    // Insurances field.
    EXPECT_EQ(sent[0].field("Insurances"),
              R"([{"Category":"2","InsuranceID":"6","Range":"国产玻璃"},{"InsuranceID":"1"}])");
    // Compares list objects, not contents: the screen holds the opener's list itself.
    EXPECT_TRUE(screen.insuranceAry == coverages) << "the opener's own list";
    EXPECT_TRUE(coverages->at(0).isDictionary()) << "the model became its dictionary in place";
    EXPECT_TRUE(coverages->at(1).isDictionary());
}

TEST_F(QuoteListTest, ShowsEachInsurerWithItsOwnPremiumWhileNoOwnItemIsChosen)
{
    openList();
    EXPECT_EQ(insurerNames(), (Strings{"青鸾保险", "松禾保险", "垄原保险"}));
    // "2000.00" shows as it is. The number 2345678.91 held as a float becomes 2345679, since
    // floats in that range are 0.25 apart, and shows as ¥2345679.00. "待定" shows as ¥0.00.
    EXPECT_EQ(shownPrices(), (Strings{"¥2000.00", "¥2345679.00", "¥0.00"}))
        << "single precision, and a premium that is not a number";

    auto& first = insurer(0);
    EXPECT_EQ(first.rebatesLB()->text(), "返积分5.5%");
    // The original price carries its strike even while the label stays hidden with nothing chosen.
    EXPECT_EQ(first.originPriceLB()->attributedText()->markedText(), "~~¥2000.00~~");
    EXPECT_EQ(first.allCountryBtn()->currentTitle(), "理赔快");
    EXPECT_TRUE(first.localBtn()->isHidden()) << "an empty tag";
    EXPECT_TRUE(first.thirdBtn()->isHidden()) << "a tag left out";
    // Star "4" lights only stars 0 to 3. The third insurer's "9" lights every star.
    for (int i = 0; i < ZQOtherCheXianCell::kStars; ++i) {
        EXPECT_EQ(first.star(i)->isSelected(), i < 4) << "star " << i;
    }
    // Set flags fill the badges from the left. The first insurer's discount and rebate take the
    // left and middle badges, and the right one stays hidden. The second insurer's gift alone
    // takes the left badge.
    EXPECT_FALSE(first.leftBtn()->isHidden());
    EXPECT_FALSE(first.middleBtn()->isHidden()) << "discount and rebate fill the first two badges";
    EXPECT_TRUE(first.rightBtn()->isHidden());
    EXPECT_EQ(first.middleBtn()->currentImage(), ui::Image::named("fan.png"));

    auto& second = insurer(1);
    EXPECT_EQ(second.leftBtn()->currentImage(), ui::Image::named("li.png"));
    EXPECT_TRUE(second.middleBtn()->isHidden());
    auto& third = insurer(2);
    EXPECT_TRUE(third.leftBtn()->isHidden()) << "no flag set: no badge";
    EXPECT_TRUE(third.star(4)->isSelected()) << "more than five stars lights all five";
}

TEST_F(QuoteListTest, TheOwnItemsStartFoldedUnderTheirProvider)
{
    openList();
    // Folded at first, with no own-item rows, though the header already shows the provider's name,
    // rebate and tags.
    EXPECT_EQ(table().numberOfRowsInSection(ZQPriceDetailVC::kOwnItemSection), 0);
    auto& top = header();
    EXPECT_EQ(top.InsurCompanyLB()->text(), "途沃");
    // RebatePercent "5" fills the header's rebate text. Perporty2 is absent, so its button hides.
    EXPECT_EQ(top.RebatePercentLB()->text(), "购买立返积分5%");
    EXPECT_EQ(top.allCountryBtn()->currentTitle(), "正品保障");
    EXPECT_TRUE(top.fastPayBtn()->isHidden());
    EXPECT_EQ(top.thridBtn()->currentTitle(), "上门服务");
    // The folded state shows the side-arrow button and hides the down-arrow image. Unfolding hides
    // the button.
    EXPECT_FALSE(top.jiantouZhoBtn()->isHidden());
    EXPECT_TRUE(top.jiantouXiaImage()->isHidden());

    // A tap on the header's name label toggles the fold. The helper taps away from the select-all
    // box.
    tapHeader();
    EXPECT_EQ(table().numberOfRowsInSection(ZQPriceDetailVC::kOwnItemSection), 2);
    EXPECT_TRUE(header().jiantouZhoBtn()->isHidden());
    auto& glass = ownItem(0);
    EXPECT_EQ(glass.upLeftLB()->text(), "途沃玻璃");
    EXPECT_EQ(glass.upRightLB()->text(), "¥150");
    EXPECT_EQ(glass.downLeftLB()->text(), "玻璃破损包修");
    // The item's InsuranceName and OriginPrice form the struck text.
    EXPECT_EQ(glass.downRightLB()->attributedText()->markedText(), "~~玻璃险: ¥200~~");
    EXPECT_FALSE(glass.selectBtn()->isSelected());
}

TEST_F(QuoteListTest, AChosenOwnItemTakesThePlaceOfEachInsurersMatchingCover)
{
    openList();
    tapHeader();
    tick(0); // 途沃玻璃 at 150
    EXPECT_TRUE(ownItem(0).selectBtn()->isSelected());
    // Glass (id 6) at 150: 2000 − 200 + 150 = 1950. The second insurer uses only its first id-6
    // entry, so 2345679 − 300 + 150 = 2345529 and the 999 is ignored. The third insurer has no id
    // 6, keeps 0, but now shows a struck price.
    EXPECT_EQ(shownPrices(), (Strings{"¥1950.00 ~~¥2000.00~~", "¥2345529.00 ~~¥2345679.00~~", "¥0.00 ~~¥0.00~~"}))
        << "the first cover of that id counts; an insurer without it keeps its price, struck all the same";

    tick(1); // 途沃划痕 at 80
    // Adding scratch (id 7) at 80 gives 1950 − 100.5 + 80 = 1929.5.
    EXPECT_EQ(shownPrices()[0], "¥1929.50 ~~¥2000.00~~");
    EXPECT_EQ(chosenIDs(), (Strings{"6", "7"}));
    // Ticking every row one by one turns the select-all box on, and dropping one turns it off.
    EXPECT_TRUE(header().selectedBtn()->isSelected()) << "every item chosen one by one";

    tick(0);
    EXPECT_EQ(chosenIDs(), (Strings{"7"}));
    EXPECT_FALSE(header().selectedBtn()->isSelected());
    // With only scratch left: 2000 − 100.5 + 80 = 1979.5.
    EXPECT_EQ(shownPrices()[0], "¥1979.50 ~~¥2000.00~~");

    tick(1);
    EXPECT_EQ(shownPrices()[0], "¥2000.00") << "nothing chosen: no struck price";
}

TEST_F(QuoteListTest, SelectAllChoosesEveryItemOnceAndTakesThemAllBack)
{
    openList();
    tapHeader();
    tick(1);
    // A second header tap folds the rows again. The chosen ids stay on the list screen, not in the
    // rows.
    tapHeader(); // folded again: the choice stays
    EXPECT_EQ(table().numberOfRowsInSection(ZQPriceDetailVC::kOwnItemSection), 0);
    EXPECT_EQ(chosenIDs(), (Strings{"7"}));

    // With one of two items chosen the box is off, so this tap selects all, and 7 is not added
    // twice.
    app.tap(*header().selectedBtn());
    EXPECT_EQ(table().numberOfRowsInSection(ZQPriceDetailVC::kOwnItemSection), 2) << "select-all unfolds";
    EXPECT_EQ(chosenIDs(), (Strings{"6", "7"})) << "in list order, each once";
    EXPECT_EQ(list().choice().cellNum(), 2);
    EXPECT_TRUE(ownItem(0).selectBtn()->isSelected());
    EXPECT_TRUE(ownItem(1).selectBtn()->isSelected());

    // With everything chosen, a box tap clears every choice and leaves the rows unfolded.
    app.tap(*header().selectedBtn());
    EXPECT_TRUE(chosenIDs().empty());
    EXPECT_EQ(list().choice().cellNum(), 0);
    EXPECT_FALSE(ownItem(0).selectBtn()->isSelected());
    EXPECT_EQ(table().numberOfRowsInSection(ZQPriceDetailVC::kOwnItemSection), 2) << "the fold state stays";
    EXPECT_EQ(shownPrices()[0], "¥2000.00");
}

TEST_F(QuoteListTest, WithoutAProviderTheOwnItemsHaveNoHeaderAndNoRows)
{
    // This answer has no provider name, so section 0 gets no header.
    app.answer(kListQuotePath, quoteOf("青鸾保险"));
    openList();
    EXPECT_EQ(table().headerViewForSection(0), nullptr);
    EXPECT_EQ(table().numberOfRowsInSection(ZQPriceDetailVC::kOwnItemSection), 0);
    EXPECT_EQ(insurerNames(), (Strings{"青鸾保险"}));
}

// A quote of these own items and insurers.
std::string quoteWith(const std::string& ownItems, const std::string& insurers)
{
    // Inserts the own items and insurers as raw JSON text, so a case can put any JSON value into
    // either array.
    return R"({"flag":1,"msg":"","data":{"OakInsurance":{"InsuranceCompany":"途沃","RebatePercent":"5","Insurance":)" +
           ownItems + R"(},"InsuranceCompany":)" + insurers + "}}";
}

// Priced 150, so choosing it brings an insurer's id-6 cover down to 150.
constexpr const char* kGlass = R"({"InsuranceID":"6","Name":"途沃玻璃","Price":"150","ProductID":"900",)"
                               R"("Description":"玻璃破损包修","OriginPrice":"200","InsuranceName":"玻璃险"})";
constexpr const char* kScratch = R"({"InsuranceID":"7","Name":"途沃划痕","Price":"80","ProductID":"901",)"
                                 R"("Description":"划痕免费补漆","OriginPrice":"120","InsuranceName":"划痕险"})";
// Lists only id 6, at 200. With everything chosen: 2000 − 200 + 150 = 1950.
constexpr const char* kQingluan = R"({"InsuranceCompany":"青鸾保险","InsuranceCompanyID":"100","Price":"2000.00",)"
                                  R"("RebatePercent":"5","PriceDetail":[{"InsuranceID":"6","Price":"200"}]})";
// Its details hold 7, "6" and null before the one object. Only the id-7 entry at 100 counts, so
// everything chosen gives 3000 − 100 + 80 = 2980, and glass alone leaves 3000.
constexpr const char* kSonghe = R"({"InsuranceCompany":"松禾保险","InsuranceCompanyID":"101","Price":"3000.00",)"
                                R"("RebatePercent":"6","PriceDetail":[7,"6",null,{"InsuranceID":"7","Price":"100"}]})";

TEST_F(QuoteListTest, AnElementThatIsNotAnObjectDropsOutAndTheOthersOfItsListShow)
{
    struct Case {
        std::string ownItems;
        std::string insurers;
        Strings items;
        Strings itemPrices;
        Strings companies;
        // Each insurer's premium with every own item chosen.
        Strings allChosen;
    };
    const std::string items = std::string("[") + kGlass + "," + kScratch + "]";
    const std::string insurers = std::string("[") + kQingluan + "," + kSonghe + "]";
    // The cases are: both lists plain; insurers mixed with a number, a string, null, an empty
    // array, an empty object and false; a string ahead of the only insurer; other values after
    // glass; and a string ahead of scratch. The empty object drops out like the rest.
    const std::vector<Case> cases = {
        {items,
         insurers,
         {"途沃玻璃", "途沃划痕"},
         {"¥150", "¥80"},
         {"青鸾保险", "松禾保险"},
         {"¥1950.00 ~~¥2000.00~~", "¥2980.00 ~~¥3000.00~~"}},
        {items,
         std::string("[") + kQingluan + ",7,\"垄原保险\",null,[],{}," + kSonghe + ",false]",
         {"途沃玻璃", "途沃划痕"},
         {"¥150", "¥80"},
         {"青鸾保险", "松禾保险"},
         {"¥1950.00 ~~¥2000.00~~", "¥2980.00 ~~¥3000.00~~"}},
        {items,
         std::string("[\"垄原保险\",") + kSonghe + "]",
         {"途沃玻璃", "途沃划痕"},
         {"¥150", "¥80"},
         {"松禾保险"},
         {"¥2980.00 ~~¥3000.00~~"}},
        {std::string("[") + kGlass + ",5,\"途沃划痕\",null,{}]",
         insurers,
         {"途沃玻璃"},
         {"¥150"},
         {"青鸾保险", "松禾保险"},
         {"¥1950.00 ~~¥2000.00~~", "¥3000.00 ~~¥3000.00~~"}},
        {std::string("[\"途沃玻璃\",") + kScratch + "]",
         insurers,
         {"途沃划痕"},
         {"¥80"},
         {"青鸾保险", "松禾保险"},
         {"¥2000.00 ~~¥2000.00~~", "¥2980.00 ~~¥3000.00~~"}},
    };
    // Each case pushes a new list over the root and pops back to the root at the end, so screens
    // don't pile up across cases.
    for (const auto& c : cases) {
        SCOPED_TRACE("own items " + c.ownItems + ", insurers " + c.insurers);
        app.answer(kListQuotePath, quoteWith(c.ownItems, c.insurers));
        openList();
        EXPECT_EQ(insurerNames(), c.companies);
        tapHeader();
        ASSERT_EQ(table().numberOfRowsInSection(ZQPriceDetailVC::kOwnItemSection), static_cast<int>(c.items.size()));
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(ownItem(static_cast<int>(i)).upLeftLB()->text(), c.items[i]);
            EXPECT_EQ(ownItem(static_cast<int>(i)).upRightLB()->text(), c.itemPrices[i]);
        }
        // Select-all chooses only the items that remain. An insurer without a matching cover shows
        // its own premium struck, such as ¥3000.00 when glass is the only item.
        app.tap(*header().selectedBtn());
        EXPECT_EQ(shownPrices(), c.allChosen);
        // No dropped element may leave a "(null)" text on any shown view.
        EXPECT_EQ(app.describe().find("(null)"), std::string::npos) << app.describe();

        // The last insurer opens its own detail.
        app.tap(insurer(static_cast<int>(c.companies.size()) - 1));
        answered();
        const auto asked = app.requestsTo("safe/standard-price/insurance-detail");
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().field("InsuranceCompanyID"), c.companies.back() == "青鸾保险" ? "100" : "101");
        // Pops back to the root, letting each pop settle before the next.
        while (app.stack().size() > 1) {
            app.tapBack();
            app.settle();
        }
    }
}

TEST_F(QuoteListTest, SortTabsAskAgainAndKeepTheChosenItems)
{
    openList();
    tapHeader();
    tick(0);
    // The list opened with Cate 1. Tapping the discount tab sends no new request, which the check
    // below holds as the current tab's behaviour.
    app.tap(*list().discountBtn());
    answered();
    EXPECT_EQ(app.requestsTo(kListQuotePath).size(), 1u) << "the current tab sends nothing";

    // The pay tab asks again with Cate 3, and the glass choice made earlier still lowers the first
    // premium to 1950.
    app.tap(*list().payBtn());
    answered();
    const auto sent = app.requestsTo(kListQuotePath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].field("Cate"), "3");
    EXPECT_TRUE(list().payBtn()->isSelected());
    EXPECT_FALSE(list().discountBtn()->isSelected());
    EXPECT_EQ(shownPrices()[0], "¥1950.00 ~~¥2000.00~~");

    // A pull-down repeats the latest tab's Cate, not the one the list opened with.
    app.pullToRefresh(table());
    answered();
    EXPECT_EQ(app.requestsTo(kListQuotePath).back().field("Cate"), "3") << "the pull-down asks for the current tab";
}

TEST_F(QuoteListTest, ALateAnswerForAFormerTabIsDropped)
{
    auto& screen = openList();
    // Answers are handed out in the order requests arrive: the first, for the reputation tab,
    // comes after 400 ms, and the second comes at once.
    app.answerRawInTurn(kListQuotePath, {fixture::Response{.body = quoteOf("口碑之选"), .delayMs = 400},
                                         fixture::Response{.body = quoteOf("理赔之选")}});
    // The spinner covers the tabs while a request runs: the two tabs'
    // actions come straight one after the other.
    screen.reputationAction();
    // Waits until the reputation request has reached the service, so the delayed answer goes to it
    // and not to the pay request.
    ASSERT_TRUE(app.runUntil([this] { return app.requestsTo(kListQuotePath).size() == 2; }));
    screen.payAction();
    answered();
    // The reputation answer arrives last but changes nothing: the pay tab's insurer shows and
    // whichType stays 3.
    EXPECT_EQ(insurerNames(), (Strings{"理赔之选"}));
    EXPECT_EQ(list().whichType(), 3);
}

TEST_F(QuoteListTest, FailuresToastAndKeepTheRows)
{
    openList();
    // A flag of 0 counts as a failure. Its msg becomes the toast, and the three insurer rows stay.
    app.answer(kListQuotePath, R"({"flag":0,"msg":"报价失败","data":null})");
    app.tap(*list().serviceBtn());
    answered();
    EXPECT_EQ(app.toastTexts(), (Strings{"报价失败"}));
    EXPECT_EQ(insurerNames().size(), 3u);
    // Runs the clock past the toast, so the next toastTexts() holds only the next failure's toast.
    app.advance(2500);

    // An HTTP 500 with a body that is not JSON gives the fixed failure text and also clears the
    // spinner.
    app.answerRaw(kListQuotePath, fixture::Response{.status = 500, .body = "down"});
    app.tap(*list().discountBtn());
    answered();
    EXPECT_EQ(app.toastTexts(), (Strings{"请求失败..."}));
    EXPECT_TRUE(app.spinnerTexts().empty());
    EXPECT_EQ(insurerNames().size(), 3u);
    app.advance(2500);
}

TEST_F(QuoteListTest, AnInsurerOpensItsDetailWithTheChosenItemsOnce)
{
    auto& screen = openList();
    // Set on the list, this flag has to reach the detail unchanged.
    screen.tiaozhuantype = true;
    tapHeader();
    // Scratch then glass: the detail's id list keeps that order, with 7 first.
    tick(1);
    tick(0);
    auto& row = insurer(0);
    // A second tap before settling still pushes only one detail, so the stack holds root, list and
    // detail.
    app.tap(row);
    app.tap(row);
    app.settle();
    ASSERT_EQ(app.stack().size(), 3u) << "a second tap while the detail comes in opens nothing";
    auto* detail = dynamic_cast<ZQBaoXianDetailsVC*>(app.topScreen());
    ASSERT_NE(detail, nullptr) << app.describe();
    EXPECT_EQ(detail->titleText, "青鸾保险");
    EXPECT_EQ(detail->InsuranceCompanyID.text(), "100");
    EXPECT_EQ(detail->City.text(), "330100");
    EXPECT_EQ(detail->cityName.text(), "杭州");
    EXPECT_EQ(detail->Price.text(), "12.5");
    EXPECT_TRUE(detail->tiaozhuantype);
    EXPECT_TRUE(detail->insuranceAry == coverages) << "the same list object";
    ASSERT_TRUE(detail->InsuranceIDAry && detail->cellSelectedIDAry);
    // insurancesText finds no coverage in a list of id texts and gives "[]".
    EXPECT_EQ(insurancesText(core::Value(detail->InsuranceIDAry)), "[]") << "ids are texts, not coverages";
    EXPECT_EQ(detail->InsuranceIDAry->size(), 2u);
    EXPECT_EQ(detail->InsuranceIDAry->at(0).text(), "7");
    // The detail gets its own copy of the chosen ids, plus a second, separate list for its
    // selected cells.
    EXPECT_NE(detail->InsuranceIDAry, screen.InsuranceIDAry()) << "a list of its own";
    EXPECT_NE(detail->cellSelectedIDAry, detail->InsuranceIDAry);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed);
    // Lets the detail's own request finish before the test ends.
    answered();
}

TEST_F(QuoteListTest, AnOwnItemOpensItsProductInTheMall)
{
    auto& screen = openList();
    tapHeader();
    // Tapping the scratch row's name label opens mall product 901 with the list's city id and
    // name, and leaves the choice untouched.
    app.tap(*ownItem(1).upLeftLB());
    app.settle();
    auto* product = dynamic_cast<ZQBuyServiceDetailVC*>(app.topScreen());
    ASSERT_NE(product, nullptr) << app.describe();
    EXPECT_EQ(product->ProductID.text(), "901");
    EXPECT_EQ(product->cityStaionID.text(), "330100");
    EXPECT_EQ(product->cityName.text(), "杭州");
    EXPECT_FALSE(screen.choice().isChosen("7")) << "opening the product chooses nothing";
    // Lets the product screen's requests finish and settle before teardown.
    app.waitForAnswers();
    app.settle();
}

} // namespace
