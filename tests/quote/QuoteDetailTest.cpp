// One insurer's quote detail as a person uses it: the price box and the
// seven sections, own add-on items handed over from the quote list or
// chosen here and priced into the box, the folds, the service tab, the
// products a row opens, and "我要投保" handing the quote to order writing
// for a member or opening the login for a guest.

#include "api/InsurancesText.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "order/ZQBaoXianHeaderVC.h"
#include "order/ZQWriteInformationVC.h"
#include "order/ZQWriteOrdersVC.h"
#include "platform/ui/Hud.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "quote/ZQBaoXianDetailsCell.h"
#include "quote/ZQBaoXianDetailsVC.h"
#include "quote/ZQInsuranceTypeCell.h"
#include "quote/ZQOtherCheXianCell.h"
#include "quote/ZQPriceDetailCell.h"
#include "quote/ZQPriceDetailHeader.h"
#include "quote/ZQPriceDetailVC.h"
#include "quote/ZQServiceCell.h"
#include "quote/ZQSeviceVC.h"
#include "shell/ZQLoginVC.h"
#include "tests/quote/QuoteScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Section = ZQBaoXianDetailsVC::Section;

// The detail answer for the chosen insurer; each open of a detail sends one request to this path.
constexpr const char* kDetailPath = "safe/standard-price/insurance-detail";
// Asked only when the service tab is chosen, and at most once per detail screen.
constexpr const char* kServicePath = "safe/standard-price/service";
// Answered only in the last test, where the quote list opens the detail.
constexpr const char* kQuotePath = "safe/standard-price/insurance-quote";

// Two own items, of which only the glass one has an add-on cover of the
// insurer to replace; a gift pack; the insurer's covers in four groups;
// its gifts, one of them not a text.
constexpr const char* kDetail = R"({"flag":1,"msg":"","data":{
  "OakInsurance":{"InsuranceCompany":"途沃","RebatePercent":"5.5","Perporty1":"正品保障","Perporty2":"nil",
    "Gift":[{"ProductID":"800","GiftName":"洗车卡","Price":"99"}],
    "Insurance":[
      {"InsuranceID":"6","Name":"途沃玻璃","Price":"150","ProductID":"900","Description":"玻璃破损包修",
       "InsurancePrice":"200","InsuranceName":"玻璃险"},
      {"InsuranceID":"7","Name":"途沃划痕","Price":"80","ProductID":"901","Description":"划痕免费补漆",
       "InsurancePrice":"120","InsuranceName":"划痕险"}]},
  "InsuranceType":{
    "BaseInsurance":[{"InsuranceID":"1","Name":"车辆损失险","Price":"1800.5"}],
    "ExtraInsurance":[{"InsuranceID":"6","Name":"玻璃险","Price":"200"},{"InsuranceID":"8","Name":"自燃险","Price":"60"}],
    "NoEven":[{"InsuranceID":"1","Name":"车损不计免赔","Price":"270"}],
    "StrictInsurance":[{"InsuranceID":"20","Name":"交强险","Price":"950"}]},
  "InsuranceCompany":{"InsuranceCompany":"青鸾保险","TotalPrice":"3000","MarketPrice":"3500","Topic":"市场价",
    "Gift":["加油卡",{"Name":"雨伞"}]}
}})";

// The "%s" in the Service text of 全年救援 is replaced by services(). That service is row 1 of the
// service list's first section.
constexpr const char* kServices = R"({"flag":1,"msg":"","data":{
  "oakInsurance":[{"InsuranceID":"6","Title":"上门取送","Service":"一行说明"},
                  {"InsuranceID":"7","Title":"全年救援","Service":"%s"}],
  "InsuranceInfo":[{"InsuranceCompany":"青鸾保险","Title":"快速理赔","Service":"万元以下一天到账"}]
}})";

// Replaces the first two-character "%s" with longText, so the second own service row carries the
// text whose height the service-tab test measures.
std::string services(const std::string& longText)
{
    std::string text = kServices;
    text.replace(text.find("%s"), 2, longText);
    return text;
}

class QuoteDetailTest : public quotetest::QuoteScreenTest {
protected:
    // Only registers answers and does not start the app. Each test then chooses a member through
    // openDetail or a guest through its own launch.
    void SetUp() override
    {
        app.answer(kDetailPath, kDetail);
        app.answer(kServicePath, services("一行说明"));
    }

    // The detail as the quote list opens it, for a member.
    ZQBaoXianDetailsVC& openDetail(const Strings& chosen = {}, bool straightToOrder = false)
    {
        app.startLoggedIn();
        return open(chosen, straightToOrder);
    }

    // Builds the screen as the quote list would open it. Ids that the insurer does not offer are
    // passed through unchanged, so the screen itself must drop them.
    ZQBaoXianDetailsVC& open(const Strings& chosen = {}, bool straightToOrder = false)
    {
        auto ids = core::makeList();
        for (const auto& id : chosen) {
            ids->append(core::Value(id));
        }
        // The one-cover list is kept in coverages, so later tests can check that the forms receive
        // this very list object.
        coverages = core::makeList({core::Value(core::makeDictionary({{"InsuranceID", core::Value("1")}}))});
        auto screen = std::make_shared<ZQBaoXianDetailsVC>();
        screen->titleText = "青鸾";
        screen->tiaozhuantype = straightToOrder;
        screen->InsuranceCompanyID = core::Value("100");
        screen->City = core::Value("330100");
        screen->cityName = core::Value("杭州");
        screen->Price = core::Value("12.5");
        screen->insuranceAry = coverages;
        screen->InsuranceIDAry = ids;
        // cellSelectedIDAry is a second list made from the same items, not the InsuranceIDAry list
        // itself.
        screen->cellSelectedIDAry = core::makeList(ids->items());
        screen->hidesBottomBarWhenPushed = true;
        app.open(screen);
        // Returns only after the detail answer has been applied, so tests read the filled screen.
        answered();
        return *screen;
    }

    // The reference cast throws std::bad_cast when the top screen is not a detail.
    ZQBaoXianDetailsVC& detail() { return dynamic_cast<ZQBaoXianDetailsVC&>(*app.topScreen()); }
    ui::TableView& table() override { return *detail().tableView(); }

    ZQPriceDetailCell& ownItem(int index) { return row<ZQPriceDetailCell>(Section::OwnItems, index); }
    ZQBaoXianDetailsCell& cover(int section, int index) { return row<ZQBaoXianDetailsCell>(section, index); }

    template <typename Header>
    Header& header(int section)
    {
        // Scrolls the section's first row to the top without animation, so its header gets loaded.
        table().scrollToRowAtIndexPath({section, 0}, ui::TableView::ScrollPosition::Top, false);
        // For a section with no rows, such as folded own items, the scroll cannot reach the
        // header. The offset is then set 60 points above where row 0 would be, clamped at 0.
        if (table().numberOfRowsInSection(section) == 0) {
            table().setContentOffset({0, std::max(0.0, table().rectForRowAtIndexPath({section, 0}).y() - 60)});
        }
        auto* view = dynamic_cast<Header*>(table().headerViewForSection(section));
        if (!view) {
            // Fails loudly with the screen description instead of returning a null reference.
            throw std::runtime_error("no header of section " + std::to_string(section) + "\n" + app.describe());
        }
        return *view;
    }
    ZQPriceDetailHeader& ownHeader() { return header<ZQPriceDetailHeader>(Section::OwnItems); }

    // Tapping the company label in the own-items header folds or unfolds that section.
    void tapOwnHeader() { app.tap(*ownHeader().InsurCompanyLB()); }
    void tick(int item) { app.tap(*ownItem(item).bigBtn()); }

    // The price box: first line, then second line (struck text marked).
    Strings priceBox()
    {
        auto& screen = detail();
        return {screen.oakNameLB()->text(), screen.oakPriceLB()->text(), screen.secondNameLB()->text(),
                screen.secondPriceLB()->attributedText()->markedText()};
    }

    // Turns an id list into texts so it can be compared with Strings.
    Strings ids(const core::ListPtr& list)
    {
        Strings out;
        for (const auto& id : *list) {
            out.push_back(id.text());
        }
        return out;
    }

    int rows(int section) { return table().numberOfRowsInSection(section); }
};

TEST_F(QuoteDetailTest, ShowsTheInsurersFiguresAndItsSections)
{
    auto& screen = openDetail();
    const auto sent = app.requestsTo(kDetailPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(sent[0].field("InsuranceCompanyID"), "100");
    EXPECT_EQ(sent[0].field("City"), "330100");
    EXPECT_EQ(sent[0].field("Price"), "12.5");
    EXPECT_EQ(sent[0].field("Insurances"), R"([{"InsuranceID":"1"}])");
    // The detail request carries no Cate field.
    EXPECT_FALSE(sent[0].field("Cate"));

    EXPECT_EQ(screen.title(), "青鸾保险");
    // Prices show with two decimals, and with no own item chosen the box shows the insurer and its
    // market price.
    EXPECT_EQ(priceBox(), (Strings{"青鸾保险", "¥3000.00", "市场价", "~~¥3500.00~~"}));
    EXPECT_EQ(rows(Section::OwnItems), 0) << "the own items start folded";
    // RebatePercent "5.5" shows as 5.
    EXPECT_EQ(ownHeader().RebatePercentLB()->text(), "购买立返积分5%") << "the rebate read as a whole number";
    EXPECT_EQ(ownHeader().allCountryBtn()->currentTitle(), "正品保障");
    // The text "nil" in Perporty2 hides its button, the same as no text.
    EXPECT_TRUE(ownHeader().fastPayBtn()->isHidden()) << "\"nil\" is empty";
    EXPECT_TRUE(ownHeader().thridBtn()->isHidden());

    // Titles are indexed by section number. Index 0, the own items, has its own header type and is
    // checked separately.
    const Strings titles{"", "途沃车险礼包", "基础险", "附加险", "不计免赔", "强制险", "保险公司礼品"};
    for (int s = Section::GiftPack; s <= Section::InsurerGifts; ++s) {
        auto& top = header<ZQBaoXianHeaderVC>(s);
        EXPECT_EQ(top.nameLB()->text(), titles[static_cast<std::size_t>(s)]);
        EXPECT_EQ(top.tag(), s);
        EXPECT_TRUE(top.jiantouImage()->isHidden()) << "unfolded: the down arrow";
    }
    EXPECT_EQ(header<ZQBaoXianHeaderVC>(Section::GiftPack).grayLB()->text(), "买车险立即送");

    auto& pack = row<ZQInsuranceTypeCell>(Section::GiftPack, 0);
    EXPECT_EQ(pack.userNameLB()->text(), "洗车卡");
    // A gift price of "99" shows with one decimal and "/年".
    EXPECT_EQ(pack.textLB()->text(), "¥99.0/年");
    // A cover price of "1800.5" shows as "¥1800.50".
    EXPECT_EQ(cover(Section::BaseCovers, 0).messageLB()->text(), "¥1800.50");
    EXPECT_EQ(cover(Section::StrictCovers, 0).textLB()->text(), "交强险");
    EXPECT_EQ(cover(Section::InsurerGifts, 0).textLB()->text(), "加油卡");
    // 雨伞 comes as an object rather than a text, so only 加油卡 draws a row.
    EXPECT_EQ(rows(Section::InsurerGifts), 1) << "a gift that is not a text draws no row";
    // With no own item chosen, 玻璃险 has no strike line.
    EXPECT_TRUE(cover(Section::ExtraCovers, 0).drawLineImage()->isHidden());
}

TEST_F(QuoteDetailTest, ItemsChosenOnTheListUnfoldTickAndReplaceTheMatchingAddOn)
{
    // "99" matches no own item of this insurer.
    auto& screen = openDetail({"6", "99"});
    // An item chosen on the list unfolds the own items without a tap.
    EXPECT_EQ(rows(Section::OwnItems), 2) << "unfolded by itself";
    EXPECT_TRUE(ownItem(0).selectBtn()->isSelected());
    EXPECT_FALSE(ownItem(1).selectBtn()->isSelected());
    EXPECT_EQ(ownItem(0).downRightLB()->attributedText()->markedText(), "~~玻璃险: ¥200~~");
    // The own glass item at 150 replaces the insurer's 玻璃险 at 200, so 3000 − 200 + 150 = 2950. The
    // insurer's total then becomes the struck second line.
    EXPECT_EQ(priceBox(), (Strings{"途沃车险价", "¥2950.00", "青鸾保险", "~~¥3000.00~~"}));
    EXPECT_EQ(ids(screen.InsuranceIDAry), Strings{"6"}) << "an item this insurer does not offer is dropped";
    // One of the two items is chosen, so the select-all box stays unticked.
    EXPECT_EQ(screen.choice().cellNum(), 1);
    EXPECT_FALSE(ownHeader().selectedBtn()->isSelected());

    // The replaced add-on is struck and greyed; 自燃险 stays plain in the dark text colour.
    auto& glass = cover(Section::ExtraCovers, 0);
    EXPECT_FALSE(glass.drawLineImage()->isHidden());
    EXPECT_EQ(glass.textLB()->textColor(), ui::Color::rgb(148, 146, 146));
    EXPECT_TRUE(cover(Section::ExtraCovers, 1).drawLineImage()->isHidden());
    EXPECT_EQ(cover(Section::ExtraCovers, 1).textLB()->textColor(), ui::Color::rgb(51, 51, 51));
}

TEST_F(QuoteDetailTest, TheWindowShowsTheReplacedCoverStruckThroughAndTheOthersPlain)
{
    openDetail({"6"});
    // Fetching the second add-on scrolls both add-on rows into view before the screen is
    // described.
    cover(Section::ExtraCovers, 1); // both add-on covers in view

    // The window's lines, without their indentation.
    Strings lines;
    std::istringstream picture(app.describe());
    for (std::string line; std::getline(picture, line);) {
        // Strips the indentation so that lines compare by content alone.
        lines.push_back(line.substr(line.find_first_not_of(' ')));
    }
    // Returns the found line and at most the two lines after it, or nothing when the line is not
    // found.
    const auto after = [&lines](const std::string& line) {
        const auto found = std::find(lines.begin(), lines.end(), line);
        return found == lines.end() ? Strings{} : Strings(found, std::min(found + 3, lines.end()));
    };
    // 玻璃险 is followed by its price and then by the strike line.
    EXPECT_EQ(after("Label \"玻璃险\""),
              (Strings{"Label \"玻璃险\"", "Label \"¥200.00\"", "ImageView (drawLineImage) [line]"}))
        << app.describe();
    EXPECT_NE(after("Label \"自燃险\"").at(2), "ImageView (drawLineImage) [line]") << app.describe();
}

TEST_F(QuoteDetailTest, AllItemsChosenOnTheListTickTheSelectAllBox)
{
    // Both items chosen in either order tick select-all.
    openDetail({"7", "6"});
    EXPECT_TRUE(ownHeader().selectedBtn()->isSelected());
}

TEST_F(QuoteDetailTest, AnItemWithoutAMatchingAddOnKeepsTheInsurersFigures)
{
    auto& screen = openDetail();
    tapOwnHeader();
    // ExtraInsurance holds ids 6 and 8 only, so 途沃划痕 has nothing to replace and the box keeps the
    // insurer's figures.
    tick(1); // 途沃划痕: the insurer has no add-on cover of its id
    EXPECT_EQ(priceBox(), (Strings{"青鸾保险", "¥3000.00", "市场价", "~~¥3500.00~~"}));
    tick(0);
    // Ticking the glass item brings the 2950 figure.
    EXPECT_EQ(priceBox()[1], "¥2950.00");
    // Ids are kept in tick order, 7 then 6.
    EXPECT_EQ(ids(screen.InsuranceIDAry), (Strings{"7", "6"}));
    EXPECT_TRUE(ownHeader().selectedBtn()->isSelected());
}

TEST_F(QuoteDetailTest, SelectAllChoosesEachItemOnceAndDeselectAllRestoresTheBox)
{
    auto& screen = openDetail({"7"});
    // Ticking the glass item completes the choice, which already held 7.
    tick(0);
    EXPECT_TRUE(ownHeader().selectedBtn()->isSelected()) << app.describe();
    // When every item is chosen, tapping select-all clears the choice instead of adding to it.
    EXPECT_TRUE(app.tap(*ownHeader().selectedBtn()));
    EXPECT_TRUE(ids(screen.InsuranceIDAry).empty()) << app.describe();
    app.tap(*ownHeader().selectedBtn());
    // The next tap chooses every item once, in the order of the list rather than the order of
    // earlier ticks.
    EXPECT_EQ(ids(screen.InsuranceIDAry), (Strings{"6", "7"})) << "every id once, in list order";

    // A third tap clears both id lists, the ticks and the strike line, and restores the insurer's
    // figures.
    app.tap(*ownHeader().selectedBtn());
    EXPECT_TRUE(ids(screen.InsuranceIDAry).empty());
    EXPECT_TRUE(screen.cellSelectedIDAry->empty());
    EXPECT_FALSE(ownItem(0).selectBtn()->isSelected());
    EXPECT_TRUE(cover(Section::ExtraCovers, 0).drawLineImage()->isHidden());
    EXPECT_EQ(priceBox(), (Strings{"青鸾保险", "¥3000.00", "市场价", "~~¥3500.00~~"}));
    // Both rows stay shown, because select-all does not change the fold.
    EXPECT_EQ(rows(Section::OwnItems), 2) << "the fold state stays";
}

TEST_F(QuoteDetailTest, HeadersFoldTheirSectionsAndTheChoiceStays)
{
    openDetail({"6"});
    // Tapping a section's name folds only that section and shows the arrow.
    app.tap(*header<ZQBaoXianHeaderVC>(Section::BaseCovers).nameLB());
    EXPECT_EQ(rows(Section::BaseCovers), 0);
    EXPECT_FALSE(header<ZQBaoXianHeaderVC>(Section::BaseCovers).jiantouImage()->isHidden());
    EXPECT_EQ(rows(Section::NoEvenCovers), 1) << "the other sections stay";
    app.tap(*header<ZQBaoXianHeaderVC>(Section::BaseCovers).nameLB());
    EXPECT_EQ(rows(Section::BaseCovers), 1);

    tapOwnHeader();
    EXPECT_EQ(rows(Section::OwnItems), 0);
    // Unfolding the own items again shows the earlier tick unchanged.
    tapOwnHeader();
    EXPECT_TRUE(ownItem(0).selectBtn()->isSelected());
}

TEST_F(QuoteDetailTest, ACoverThatIsNotAnObjectDropsOutAndTheOtherCoversOfItsSectionShow)
{
    // Numbers, texts and nulls among the covers, first or further on: each
    // section shows its covers alone, drawn with their own texts, also
    // after the rows were scrolled away and reused; so does the gift pack,
    // which starts with a text.
    app.answer(kDetailPath, R"({"flag":1,"msg":"","data":{
      "OakInsurance":{"InsuranceCompany":"途沃","Gift":["券",{"ProductID":"800","GiftName":"洗车卡","Price":"99"}],
        "Insurance":[{"InsuranceID":"6","Name":"途沃玻璃","Price":"150","InsuranceName":"玻璃险"}]},
      "InsuranceType":{
        "BaseInsurance":[7,{"InsuranceID":"1","Name":"车辆损失险","Price":"1800"},null,
                         {"InsuranceID":"2","Name":"第三者责任险","Price":"900"}],
        "ExtraInsurance":[{"InsuranceID":"6","Name":"玻璃险","Price":"200"},"划痕险",3,
                          {"InsuranceID":"8","Name":"自燃险","Price":"60"}],
        "NoEven":["车损不计免赔",270],
        "StrictInsurance":[{"InsuranceID":"20","Name":"交强险","Price":"950"},false]},
      "InsuranceCompany":{"InsuranceCompany":"青鸾保险","TotalPrice":"3000","MarketPrice":"3500","Topic":"市场价"}
    }})");
    // Choosing the glass item keeps the 2950 figure: its 150 replaces the 200 of 玻璃险.
    openDetail({"6"});
    struct Case {
        int section;
        Strings names;
        Strings prices;
    };
    const Case cases[] = {
        {Section::BaseCovers, {"车辆损失险", "第三者责任险"}, {"¥1800.00", "¥900.00"}},
        {Section::ExtraCovers, {"玻璃险", "自燃险"}, {"¥200.00", "¥60.00"}},
        {Section::NoEvenCovers, {}, {}},
        {Section::StrictCovers, {"交强险"}, {"¥950.00"}},
    };
    // The second pass reads cells that were scrolled away and reused in the first pass, so each
    // one must redraw its own texts.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(rows(Section::GiftPack), 1);
        EXPECT_EQ(row<ZQInsuranceTypeCell>(Section::GiftPack, 0).userNameLB()->text(), "洗车卡");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.section);
            ASSERT_EQ(rows(c.section), static_cast<int>(c.names.size()));
            for (std::size_t i = 0; i < c.names.size(); ++i) {
                auto& drawn = cover(c.section, static_cast<int>(i));
                EXPECT_EQ(drawn.textLB()->text(), c.names[i]);
                EXPECT_EQ(drawn.messageLB()->text(), c.prices[i]);
            }
        }
    }
    EXPECT_FALSE(cover(Section::ExtraCovers, 0).drawLineImage()->isHidden()) << "replaced by the chosen own item";
    EXPECT_EQ(priceBox(), (Strings{"途沃车险价", "¥2950.00", "青鸾保险", "~~¥3000.00~~"}));
}

// The detail's answer with these gifts and own items, the rest as kDetail.
std::string detailWith(const std::string& gifts, const std::string& ownItems)
{
    return R"({"flag":1,"msg":"","data":{
      "OakInsurance":{"InsuranceCompany":"途沃","RebatePercent":"5","Gift":)" +
           gifts + R"(,"Insurance":)" + ownItems + R"(},
      "InsuranceType":{"BaseInsurance":[{"InsuranceID":"1","Name":"车辆损失险","Price":"1800"}],
        "ExtraInsurance":[{"InsuranceID":"6","Name":"玻璃险","Price":"200"}]},
      "InsuranceCompany":{"InsuranceCompany":"青鸾保险","TotalPrice":"3000","MarketPrice":"3500","Topic":"市场价"}
    }})";
}

constexpr const char* kWashGift = R"({"ProductID":"800","GiftName":"洗车卡","Price":"99"})";
constexpr const char* kRescueGift = R"({"ProductID":"801","GiftName":"道路救援","Price":"199"})";
constexpr const char* kGlassItem =
    R"({"InsuranceID":"6","Name":"途沃玻璃","Price":"150","ProductID":"900","InsuranceName":"玻璃险",)"
    R"("Description":"玻璃破损包修","InsurancePrice":"200"})";
constexpr const char* kScratchItem =
    R"({"InsuranceID":"7","Name":"途沃划痕","Price":"80","ProductID":"901","InsuranceName":"划痕险",)"
    R"("Description":"划痕免费补漆","InsurancePrice":"120"})";

TEST_F(QuoteDetailTest, AGiftOrOwnItemThatIsNotAnObjectDropsOutAndTheOthersOfItsListShow)
{
    struct Case {
        std::string gifts;
        std::string ownItems;
        Strings giftNames;
        Strings itemNames;
        Strings itemPrices;
    };
    // Two well-formed items and two well-formed gifts, which most cases surround with non-objects.
    const std::string items = std::string("[") + kGlassItem + "," + kScratchItem + "]";
    const std::string gifts = std::string("[") + kWashGift + "," + kRescueGift + "]";
    const std::vector<Case> cases = {
        {std::string("[") + kWashGift + ",5,\"券\",null," + kRescueGift + "]",
         items,
         {"洗车卡", "道路救援"},
         {"途沃玻璃", "途沃划痕"},
         {"¥150", "¥80"}},
        {std::string("[\"券\",") + kRescueGift + "]", items, {"道路救援"}, {"途沃玻璃", "途沃划痕"}, {"¥150", "¥80"}},
        {"[[],{}]", items, {}, {"途沃玻璃", "途沃划痕"}, {"¥150", "¥80"}},
        {gifts,
         std::string("[") + kGlassItem + ",7,\"途沃划痕\",null," + kScratchItem + "]",
         {"洗车卡", "道路救援"},
         {"途沃玻璃", "途沃划痕"},
         {"¥150", "¥80"}},
        {gifts, std::string("[\"途沃玻璃\",") + kScratchItem + ",true]", {"洗车卡", "道路救援"}, {"途沃划痕"}, {"¥80"}},
        {"[1,2]", "[null]", {}, {}, {}},
    };
    // Logs in once; each case then opens a fresh detail over the same start screen.
    app.startLoggedIn();
    for (const auto& c : cases) {
        SCOPED_TRACE("gifts " + c.gifts + ", own items " + c.ownItems);
        // The answer is registered before open(), so the new screen gets this case's lists.
        app.answer(kDetailPath, detailWith(c.gifts, c.ownItems));
        open();
        ASSERT_EQ(rows(Section::GiftPack), static_cast<int>(c.giftNames.size())) << app.describe();
        for (std::size_t i = 0; i < c.giftNames.size(); ++i) {
            EXPECT_EQ(row<ZQInsuranceTypeCell>(Section::GiftPack, static_cast<int>(i)).userNameLB()->text(),
                      c.giftNames[i]);
        }
        // Own items start folded, so the header is tapped only when rows are expected. With no
        // items the count stays 0 either way.
        if (!c.itemNames.empty()) {
            tapOwnHeader();
        }
        ASSERT_EQ(rows(Section::OwnItems), static_cast<int>(c.itemNames.size())) << app.describe();
        for (std::size_t i = 0; i < c.itemNames.size(); ++i) {
            EXPECT_EQ(ownItem(static_cast<int>(i)).upLeftLB()->text(), c.itemNames[i]);
            // Own item prices show without decimals, as in "¥150".
            EXPECT_EQ(ownItem(static_cast<int>(i)).upRightLB()->text(), c.itemPrices[i]);
        }
        // No dropped element may leave a "(null)" text anywhere on the screen.
        EXPECT_EQ(app.describe().find("(null)"), std::string::npos) << app.describe();
        // Going back lets the next case open its detail from the same place.
        app.tapBack();
        app.settle();
    }
}

TEST_F(QuoteDetailTest, TheServiceTabAsksOnceAndFoldsItsSections)
{
    app.answer(kServicePath, services("第一行很长的说明文字会换行。第二行继续说明，第三行还有更多的服务内容与条件，"
                                      "第四行说明理赔的时限与所需材料。"));
    auto& screen = openDetail();
    // No service request is sent until the tab is chosen.
    EXPECT_TRUE(app.requestsTo(kServicePath).empty()) << "nothing before the tab is chosen";
    app.tap(*screen.serviceBtn());
    answered();
    EXPECT_TRUE(screen.serviceBtn()->isSelected());
    EXPECT_FALSE(screen.quoteBtn()->isSelected());
    const auto sent = app.requestsTo(kServicePath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("InsuranceCompanyID"), "100");

    auto& panel = *screen.seviceVC();
    auto& list = *panel.baseTable();
    // The service panel sits 50 points down, under the tabs.
    EXPECT_EQ(panel.view()->frame().y(), 50);
    EXPECT_EQ(list.numberOfRowsInSection(0), 2);
    EXPECT_EQ(list.numberOfRowsInSection(1), 1);
    auto* own = dynamic_cast<ZQBaoXianHeaderVC*>(list.headerViewForSection(0));
    auto* insurer = dynamic_cast<ZQBaoXianHeaderVC*>(list.headerViewForSection(1));
    ASSERT_TRUE(own && insurer) << app.describe();
    EXPECT_EQ(own->nameLB()->text(), "途沃车险服务");
    EXPECT_EQ(insurer->nameLB()->text(), "青鸾保险");

    // A one-line service row is 60 high; the long text of row 1 makes that row taller.
    const double oneLine = list.rectForRowAtIndexPath({0, 0}).height();
    const double longText = list.rectForRowAtIndexPath({0, 1}).height();
    EXPECT_EQ(oneLine, 60) << "the layout's row";
    EXPECT_GT(longText, oneLine) << "a long service makes its row taller";

    app.tap(*own->nameLB());
    EXPECT_EQ(list.numberOfRowsInSection(0), 0);
    EXPECT_EQ(list.numberOfRowsInSection(1), 1) << "the other section stays";
    // After folding and unfolding, the long row keeps its height.
    app.tap(*dynamic_cast<ZQBaoXianHeaderVC*>(list.headerViewForSection(0))->nameLB());
    EXPECT_EQ(list.rectForRowAtIndexPath({0, 1}).height(), longText) << "the same height after folding";

    // The quote tab removes the panel from the view tree. Choosing the service tab again reuses
    // the first answer, so the request count stays at one.
    app.tap(*screen.quoteBtn());
    EXPECT_EQ(panel.view()->superview(), nullptr);
    app.tap(*screen.serviceBtn());
    answered();
    EXPECT_EQ(app.requestsTo(kServicePath).size(), 1u) << "asked only once";
}

TEST_F(QuoteDetailTest, WithoutInsurerServicesOnlyTheAppsSectionShows)
{
    // Both service lists come back empty.
    app.answer(kServicePath, R"({"flag":1,"msg":"","data":{"oakInsurance":[],"InsuranceInfo":[]}})");
    auto& screen = openDetail();
    app.tap(*screen.serviceBtn());
    answered();
    auto& list = *screen.seviceVC()->baseTable();
    // The insurer's section gets no header at all, while the app's section keeps its own.
    EXPECT_EQ(list.headerViewForSection(1), nullptr) << "the insurer's header takes no room";
    EXPECT_NE(list.headerViewForSection(0), nullptr);
    EXPECT_EQ(list.numberOfRowsInSection(1), 0);
}

TEST_F(QuoteDetailTest, AMemberHandsTheQuoteToTheInsuredInformationFormOnce)
{
    auto& screen = openDetail({"6"});
    // Adds the scratch item to the glass item chosen on the list.
    tick(1);
    app.tapBarItem("我要投保");
    // A second call while the form is coming in must push nothing more.
    screen.executeRightAction(); // a second touch on the button while the form comes in
    app.settle();
    ASSERT_EQ(app.stack().size(), 3u) << "a second tap opens nothing more";
    auto* form = dynamic_cast<ZQWriteInformationVC*>(app.topScreen());
    ASSERT_NE(form, nullptr) << app.describe();
    EXPECT_EQ(form->title(), "填写投保信息");
    EXPECT_EQ(form->paritiy.text(), "快速报价");
    EXPECT_EQ(form->City.text(), "330100");
    EXPECT_EQ(form->cityName.text(), "杭州");
    EXPECT_EQ(form->Price.text(), "12.5");
    EXPECT_EQ(form->InsuranceCompanyID.text(), "100");
    // EXPECT_EQ here compares the list objects themselves, and the form gets the detail's own id
    // list, holding 6 then 7.
    EXPECT_EQ(form->insuranceAry, coverages) << "the same list objects";
    EXPECT_EQ(form->InsuranceIDArray, screen.InsuranceIDAry);
    EXPECT_EQ(ids(form->InsuranceIDArray), (Strings{"6", "7"}));
}

TEST_F(QuoteDetailTest, FromThePlanTheQuoteGoesStraightToTheOrderForm)
{
    // Opening with straightToOrder sets tiaozhuantype, which sends "我要投保" to the order form
    // instead of the insured-information form.
    auto& screen = openDetail({}, true);
    app.tapBarItem("我要投保");
    app.settle();
    auto* form = dynamic_cast<ZQWriteOrdersVC*>(app.topScreen());
    ASSERT_NE(form, nullptr) << app.describe();
    EXPECT_EQ(form->title(), "填写订单");
    EXPECT_EQ(form->City.text(), "330100");
    EXPECT_EQ(form->cityName.text(), "杭州");
    EXPECT_EQ(form->Price.text(), "12.5");
    EXPECT_EQ(form->InsuranceCompanyID.text(), "100");
    EXPECT_EQ(form->insuranceAry, coverages);
    EXPECT_EQ(form->InsuranceIDArray, screen.InsuranceIDAry);
    // The form asks for the member's default address as it loads.
    app.waitForAnswers();
}

TEST_F(QuoteDetailTest, AGuestGetsTheLoginAndNothingIsHandedOver)
{
    // Launching without logging in leaves a guest session.
    app.markLaunchedBefore();
    app.launch();
    auto& screen = open({"6"});
    app.tapBarItem("我要投保");
    // The second call is the same double touch as for a member.
    screen.executeRightAction();
    app.settle();
    auto* login = dynamic_cast<ui::NavigationController*>(app.presented());
    ASSERT_NE(login, nullptr) << app.describe();
    EXPECT_NE(dynamic_cast<ZQLoginVC*>(login->topViewController()), nullptr);
    // The login is presented, and nothing is pushed above the detail.
    EXPECT_EQ(app.stack().size(), 1u) << app.describe();
}

TEST_F(QuoteDetailTest, OwnItemAndGiftPackRowsOpenTheirProducts)
{
    openDetail({"6"});
    auto& scratch = *ownItem(1).upLeftLB();
    // Two taps on the scratch item's name open one product screen, with ProductID 901 from
    // kDetail.
    app.tap(scratch);
    app.tap(scratch);
    app.settle();
    ASSERT_EQ(app.stack().size(), 3u) << "a second tap opens nothing more";
    auto* product = dynamic_cast<ZQBuyServiceDetailVC*>(app.topScreen());
    ASSERT_NE(product, nullptr) << app.describe();
    EXPECT_EQ(product->ProductID.text(), "901");
    // The product gets the detail's city id and name.
    EXPECT_EQ(product->cityStaionID.text(), "330100");
    EXPECT_EQ(product->cityName.text(), "杭州");
    EXPECT_TRUE(product->hidesBottomBarWhenPushed);
    // The product's own requests are answered before going back to the detail.
    app.waitForAnswers();
    app.tapBack();
    app.settle();
    ASSERT_EQ(app.stack().size(), 2u) << app.describe();
    EXPECT_EQ(detail().title(), "青鸾保险");

    // A gift pack row opens its gift's product, 800.
    app.tapRow(table(), {Section::GiftPack, 0});
    app.settle();
    product = dynamic_cast<ZQBuyServiceDetailVC*>(app.topScreen());
    ASSERT_NE(product, nullptr) << app.describe();
    EXPECT_EQ(product->ProductID.text(), "800");
    app.waitForAnswers();
    app.settle();
}

TEST_F(QuoteDetailTest, FailuresToastAndKeepTheTitle)
{
    // flag 0 raises the msg as a toast.
    app.answer(kDetailPath, R"({"flag":0,"msg":"该公司暂不可报价","data":null})");
    auto& screen = openDetail({"6"});
    EXPECT_EQ(app.toastTexts(), Strings{"该公司暂不可报价"});
    // The title stays the titleText set on opening rather than the insurer name, and no cover rows
    // appear.
    EXPECT_EQ(screen.title(), "青鸾");
    EXPECT_EQ(rows(Section::BaseCovers), 0);
    // Lets the toast go before the test ends.
    app.advance(2500);
}

TEST_F(QuoteDetailTest, OpenedFromTheListItSendsTheListsCoverages)
{
    // The list's quote answer names insurer 100 in its insurer section.
    app.answer(kQuotePath, R"({"flag":1,"msg":"","data":{"OakInsurance":{"InsuranceCompany":"途沃","Insurance":[
      {"InsuranceID":"6","Name":"途沃玻璃","Price":"150"}]},
      "InsuranceCompany":[{"InsuranceCompany":"青鸾保险","InsuranceCompanyID":"100","Price":"3000"}]}})");
    app.startLoggedIn();
    auto list = std::make_shared<ZQPriceDetailVC>();
    list->Price = core::Value("12.5");
    // The list gets a price, a Cate and one coverage with id 2.
    list->Cate = core::Value("1");
    list->insuranceAry = core::makeList({core::Value(core::makeDictionary({{"InsuranceID", core::Value("2")}}))});
    app.open(list);
    answered();
    // Tapping the insurer's row opens its detail; answered() then lets the detail's answer arrive.
    app.tapRow(*list->baseTable(), {ZQPriceDetailVC::kInsurerSection, 0});
    app.settle();
    answered();
    // The detail sends the same Insurances text that the list sent with its quote.
    EXPECT_EQ(app.requestsTo(kDetailPath).back().field("Insurances"),
              app.requestsTo(kQuotePath).back().field("Insurances"));
    EXPECT_EQ(detail().title(), "青鸾保险");
}

} // namespace
