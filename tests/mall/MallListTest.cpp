// The mall tab as a person uses it: the products of the member's or the
// guest's city station, paged by the pull-up, sorted by the sort bar and
// filtered by the category menu, the city changed through the city-station
// choice, the carousel, the category's introduction pictures, the activity
// badge dragged about, and a product opened.

#include "api/ZQUserInfoAD.h"
#include "mall/ZQActiviesVC.h"
#include "mall/ZQBuyServiceCell.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "mall/ZQBuyServiceListVC.h"
#include "mall/ZQDargImageView.h"
#include "mall/ZQIntroPicturesView.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/sdk/Geocoder.h"
#include "platform/sdk/LocationManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/Window.h"
#include "quote/ZQCityStationSelVC.h"
#include "shell/KPMenuView.h"
#include "shell/ZQUtils.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Every list request the tests count or read is picked out by this path through requestsTo, so
// sent() and the size checks see list requests only.
constexpr const char* kListPath = "safe/product/list";
// The mall and the quick quote both ask this path, which is why mallAds keeps only the requests
// whose Position is "shop".
constexpr const char* kAdsPath = "safe/safe-ad/list";
constexpr const char* kStationsPath = "safe/product/city-station";
constexpr const char* kActivityPath = "safe/index/checkActivityCompatible";
// An activity answer with HasActivity "0" and an empty Url; with it the mall shows no badge and
// reports hasActivity "0", as NoRunningActivityNoBadge checks.
constexpr const char* kNoActivity = R"({"flag":1,"msg":"","data":{"HasActivity":"0","Url":""}})";

// A product of a list answer: its id, name, price, category, rebate and tags (JSON).
struct Product {
    std::string id;
    std::string name;
    // The defaults give every product built by named() the price "10", the category "2", no rebate
    // and no tags; a row then shows "¥10.00元" and an empty rebate label, per the price cases
    // below.
    std::string price = "10";
    std::string category = "2";
    std::string rebate = "0";
    // Spliced into the answer as it stands, so it must be JSON array text such as R"(["热"])", not
    // a quoted string.
    std::string tags = "[]";
};

// Two categories: ID "1" with two introduction pictures and ID "2" with an empty picture list. The
// introduction test relies on both, getting a toast for "2" and two pictures for "1".
constexpr const char* kCategories =
    R"([{"CategoryID":"1","CategoryName":"洗车美容","CategoryPopImg":[{"path":"/images/ads/spring.png"},)"
    R"({"path":"/images/ads/renewal.png"}]},{"CategoryID":"2","CategoryName":"保养维修","CategoryPopImg":[]}])";

// The count is written apart from the list, so an answer can hold fewer rows than the total it
// claims. For example, named({"p1","p2"}, 5) lists two products but tells the mall that five
// exist, so the mall keeps the pull-up footer showing.
std::string products(const std::vector<Product>& list, int count, const std::string& categories = kCategories)
{
    std::string rows;
    for (const auto& p : list) {
        // A comma goes before every row but the first. Every row carries the same description "说明"
        // and picture path, and the row test compares against both.
        rows += std::string(rows.empty() ? "" : ",") + R"({"ProductID":")" + p.id + R"(","Name":")" + p.name +
                R"(","ProductDetail":"说明","Price":")" + p.price + R"(","ListImg":"/images/pixel.png",)" +
                R"("RebatePercent":")" + p.rebate + R"(","Category":")" + p.category + R"(","Tags":)" + p.tags + "}";
    }
    // The count goes out as a JSON string, not a number, and the categories are inserted as raw
    // JSON.
    return R"({"flag":1,"msg":"","data":{"categories":)" + categories + R"(,"content":{"count":")" +
           std::to_string(count) + R"(","list":[)" + rows + "]}}}";
}

// Products named by their ids ("p1"...).
std::string named(std::initializer_list<const char*> ids, int count)
{
    std::vector<Product> list;
    for (const char* id : ids) {
        // Each id serves as both ProductID and Name, so shownNames() reads back the ids that were
        // passed in.
        list.push_back({id, id});
    }
    return products(list, count);
}

// Builds an advertisement answer with `count` entries. Entry i gets AdID i and a RedirectUrl
// ending in i, so the carousel test can tell from the opened address which page was shown. A count
// of 0 gives an empty list.
std::string ads(int count)
{
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += std::string(i ? "," : "") + R"({"AdID":")" + std::to_string(i) +
                R"(","Img":"/images/ads/spring.png",)" + R"("RedirectUrl":"http://ads.example/)" + std::to_string(i) +
                R"("})";
    }
    return R"({"flag":1,"msg":"","data":{"ads":[)" + list + "]}}";
}

// Fixture for the mall-tab tests. Each test gets a fresh AppSession, and helpers such as mall()
// and list() look the screen up again on each call instead of caching it.
class MallListTest : public testing::Test {
protected:
    // A guest on a phone that has used the app before opens the mall tab
    // with the list answering `firstPage`.
    void openMall(const std::string& firstPage = named({"p1", "p2"}, 2))
    {
        // The list answer is registered before launch. The advertisement and activity answers come
        // after launch but before the tab tap, which is the tap that makes the mall send its
        // requests.
        app.answer(kListPath, firstPage);
        app.markLaunchedBefore();
        app.launch();
        app.answer(kAdsPath, ads(0));
        app.answer(kActivityPath, kNoActivity);
        ASSERT_TRUE(app.tapTab(1));
        // Waiting for the answers and then settling lets the rows, the footer and the city button
        // reflect the answers before the test reads them.
        app.waitForAnswers();
        app.settle();
    }

    ZQBuyServiceListVC& mall()
    {
        // The cast fails whenever another screen, such as a pushed detail or the city choice, is
        // on top.
        auto* screen = dynamic_cast<ZQBuyServiceListVC*>(app.topScreen());
        if (!screen) {
            // Throwing here carries a dump of the screens into the failure message, instead of
            // returning a null reference.
            throw std::runtime_error("the mall is not on top:\n" + app.describe());
        }
        return *screen;
    }
    ui::TableView& list() { return *mall().tableView(); }

    // The products listed, by name, as their rows show them.
    Strings shownNames()
    {
        Strings names;
        // Rows alternate between a spacer and a product: row 0 is a spacer, row 1 is the first
        // product, row 2 a spacer, row 3 the second product. With 4 rows the loop therefore reads
        // rows 1 and 3.
        const int rows = list().numberOfRowsInSection(0);
        for (int row = 1; row < rows; row += 2) {
            // Each product row is scrolled into view first so its cell exists before it is read.
            app.scrollToRow(list(), {0, row});
            auto* cell = dynamic_cast<ZQBuyServiceCell*>(list().cellForRowAtIndexPath({0, row}));
            // "?" stands for a row with no ZQBuyServiceCell, so a missing row shows up in the
            // compared list instead of being skipped.
            names.push_back(cell ? cell->commodNameLB()->text() : "?");
        }
        return names;
    }

    // The pages, filters and stations of the list requests, in order.
    Strings sent(const std::string& field)
    {
        Strings values;
        for (const auto& request : app.requestsTo(kListPath)) {
            // "-" marks a request that lacked the field, so each entry still lines up with its
            // request.
            values.push_back(request.field(field).value_or("-"));
        }
        return values;
    }

    // The mall's advertisement requests (the quick quote asks for its own).
    std::vector<fixture::RecordedRequest> mallAds()
    {
        std::vector<fixture::RecordedRequest> asked;
        for (const auto& request : app.requestsTo(kAdsPath)) {
            // field() returns an optional, and the comparison is true only when Position is
            // present and equal to "shop".
            if (request.field("Position") == "shop") {
                asked.push_back(request);
            }
        }
        return asked;
    }

    void pullUp()
    {
        // An EXPECT, not an ASSERT, so a pull-up that the list refuses still lets the helper wait
        // and settle.
        EXPECT_TRUE(app.pullUpToLoadMore(list()));
        app.waitForAnswers();
        app.settle();
    }

    void tapSort(const std::string& title)
    {
        // The sort buttons are found by their shown titles, so the titles passed in must match the
        // sort bar's text exactly.
        app.tap(title);
        app.waitForAnswers();
        app.settle();
    }

    // Opens the category menu and, when `choice` is set, chooses it.
    void chooseCategory(const std::string& choice)
    {
        // The category button opens the menu. The 300 ms advance after each tap moves the clock on
        // before the menu is read or a row is chosen.
        app.tap(*mall().tuvoBaoBtn());
        app.advance(300);
        // An empty choice leaves the menu open so the caller can inspect it or close it some other
        // way.
        if (!choice.empty()) {
            app.tap(choice);
            app.advance(300);
            app.waitForAnswers();
            app.settle();
        }
    }

    std::string cityButtonTitle()
    {
        // The city button is the custom view of the left bar item. An empty string comes back when
        // that view is no Button or has no Normal title.
        auto& item = *mall().navigationItem().leftBarButtonItem();
        auto* button = dynamic_cast<ui::Button*>(item.customView().get());
        return button ? button->titleForState(ui::ControlState::Normal).value_or("") : std::string();
    }

    // One session per test. The user-info singleton ZQUserInfoAD is not part of it, so some tests
    // set its station fields before launch.
    apptest::AppSession app;
};

TEST_F(MallListTest, AGuestWithoutAStationSeesTheFirstPageByRebateForStationOne)
{
    // The default first page holds two products with a count of 2, so the footer is expected to be
    // hidden.
    openMall();

    EXPECT_EQ(mall().title(), "途沃商城");
    EXPECT_EQ(cityButtonTitle(), "杭州");
    // Exactly one list request at open: page 1, category "0" and rebate sorting (RebatePercent
    // "1", Comment "0"). For a guest with no station it also carries station "1", no Token and no
    // count field.
    const auto asked = app.requestsTo(kListPath);
    ASSERT_EQ(asked.size(), 1U);
    const auto& first = asked.front();
    for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
             {"Page", "1"}, {"CategoryID", "0"}, {"RebatePercent", "1"}, {"Comment", "0"}, {"CityStationID", "1"}}) {
        EXPECT_EQ(first.field(field), value) << field;
    }
    EXPECT_EQ(first.field("Token"), std::nullopt);
    EXPECT_EQ(first.field("count"), std::nullopt);
    // at(0) throws when the mall asked for no advertisements, which fails the test before the size
    // check.
    const auto adsAsked = mallAds().at(0);
    EXPECT_EQ(mallAds().size(), 1U);
    EXPECT_EQ(adsAsked.field("CityStationID"), "1");
    EXPECT_EQ(app.requestsTo(kStationsPath).size(), 1U);
    // Two products give four rows, because each product has a spacer row above it.
    EXPECT_EQ(list().numberOfRowsInSection(0), 4) << "a spacer above each product";
    EXPECT_EQ(shownNames(), (Strings{"p1", "p2"}));
    EXPECT_TRUE(mall().footer()->isHidden()) << "every product is held";
    EXPECT_TRUE(app.spinnerTexts().empty());
}

TEST(MallStation, TheStationIsTheMembersOrTheGuestsOrStationOne)
{
    // Each case is a member or a guest together with the stored station id and name, the station
    // id the requests should carry and the name the city button should show.
    struct Case {
        bool member;
        const char* id;
        const char* name;
        const char* sentID;
        const char* shownName;
    };
    // The last case shows that a member with an empty city id falls back to station "1" but still
    // shows the stored name "苏州". The guest's "99" set beside it is not used.
    const Case cases[] = {
        {true, "12", "宁波", "12", "宁波"},
        {false, "13", "上海", "13", "上海"},
        {false, "", "", "1", "杭州"},
        {true, "", "苏州", "1", "苏州"},
    };
    for (const auto& c : cases) {
        // The trace names each case by its expected id and shown name, since several cases share
        // the member flag.
        SCOPED_TRACE(std::string(c.sentID) + c.shownName);
        // A fresh session per case. The singleton ZQUserInfoAD is not reset, so every case writes
        // its own id and name; the guest case with "" overwrites whatever an earlier case left.
        apptest::AppSession phone;
        auto& session = ZQUserInfoAD::defaultUserInfoAD();
        if (c.member) {
            phone.storeSession(apptest::AppSession::kToken);
            session.setUserCityID(core::Value(c.id));
            session.setUserCityName(core::Value(c.name));
            // The guest's station is not the member's.
            session.setLocalCityID(core::Value("99"));
        } else {
            session.setLocalCityID(core::Value(c.id));
            session.setLocalCityName(core::Value(c.name));
        }
        phone.answer(kListPath, named({"p1"}, 1));
        phone.markLaunchedBefore();
        phone.launch();
        phone.answer(kActivityPath, kNoActivity);
        phone.tapTab(1);
        phone.waitForAnswers();
        phone.settle();
        EXPECT_EQ(phone.requestsTo(kListPath).back().field("CityStationID"), c.sentID);
        EXPECT_EQ(phone.requestsTo(kAdsPath).back().field("Position"), "shop");
        EXPECT_EQ(phone.requestsTo(kAdsPath).back().field("CityStationID"), c.sentID);
        // A reference cast, so a screen other than the mall throws std::bad_cast instead of
        // yielding null.
        auto& screen = dynamic_cast<ZQBuyServiceListVC&>(*phone.topScreen());
        EXPECT_EQ(screen.cityBtnText(), c.shownName);
        // The static stationID() has to agree with what the requests carried.
        EXPECT_EQ(ZQBuyServiceListVC::stationID(), c.sentID);
    }
}

TEST_F(MallListTest, EachRowShowsItsProductsPriceRebateAndTagsWhateverRowItReuses)
{
    struct Case {
        Product product;
        const char* price;
        const char* rebate;
        std::vector<std::string> tagPictures; // the shown pictures, hot then second
    };
    // The cases show the formatting. A valid price gets two decimals, with "元/年" in category "1",
    // "元" in category "2", and neither for an unparsable price ("abc" gives "¥0.00"). A rebate
    // shows only when positive, rounded to one decimal ("0.04" gives "返积分0.0%"). The hot picture
    // is always listed before the new one whatever the tag order, and an unknown tag shows none.
    const std::vector<Case> cases = {
        {{"1", "年卡", "699", "1", "8", R"(["热","新"])"},
         "¥699.00元/年",
         "返积分8.0%",
         {"list-taghot", "list-tagnew"}},
        {{"2", "洗车", "39.5", "2", "2.5", R"(["新","热"])"}, "¥39.50元", "返积分2.5%", {"list-taghot", "list-tagnew"}},
        {{"3", "热卖", "10", "2", "0", R"(["热"])"}, "¥10.00元", "", {"list-taghot"}},
        {{"4", "新品", "10", "2", "-1", R"(["新"])"}, "¥10.00元", "", {"list-tagnew"}},
        {{"5", "其他", "abc", "3", "x", R"(["促"])"}, "¥0.00", "", {}},
        {{"6", "无标", "7", "1", "0.04", "[]"}, "¥7.00元/年", "返积分0.0%", {}},
    };
    std::vector<Product> list;
    for (const auto& c : cases) {
        list.push_back(c.product);
    }
    // The claimed count equals the number of products, so all six arrive on the first page.
    openMall(products(list, static_cast<int>(list.size())));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.product.name);
        // Product i sits at row 2i+1; for example, the third case (i = 2) is at row 5.
        const ui::IndexPath path{0, static_cast<int>(2 * i + 1)};
        app.scrollToRow(this->list(), path);
        auto* cell = dynamic_cast<ZQBuyServiceCell*>(this->list().cellForRowAtIndexPath(path));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->commodNameLB()->text(), c.product.name);
        EXPECT_EQ(cell->commodRepresentLB()->text(), "说明");
        EXPECT_EQ(cell->priceLB()->text(), c.price);
        EXPECT_EQ(cell->discountLB()->text(), c.rebate);
        std::vector<std::string> pictures;
        for (auto* picture : {cell->hotImage(), cell->secondImage()}) {
            if (!picture->isHidden()) {
                pictures.push_back(picture->image()->name());
            }
        }
        EXPECT_EQ(pictures, c.tagPictures);
        // The base URL is joined to the list path with its leading slash dropped.
        EXPECT_EQ(cell->commodImageView()->imageURL(), app.service().baseURL() + "images/pixel.png");
    }
    // Picture fetches started by the rows are let finish before the test ends.
    app.waitForAnswers();
}

TEST_F(MallListTest, PullingUpLoadsTheNextPagesUntilEveryProductIsHeld)
{
    // A count of 5 with only 2 rows held keeps the footer showing.
    openMall(named({"p1", "p2"}, 5));
    EXPECT_FALSE(mall().footer()->isHidden());

    // Two more and then one more reach the count of 5. The footer hides after the third page, and
    // the pages asked for are 1, 2 and 3.
    app.answer(kListPath, named({"p3", "p4"}, 5));
    pullUp();
    app.answer(kListPath, named({"p5"}, 5));
    pullUp();
    EXPECT_EQ(shownNames(), (Strings{"p1", "p2", "p3", "p4", "p5"}));
    EXPECT_TRUE(mall().footer()->isHidden());
    EXPECT_EQ(sent("Page"), (Strings{"1", "2", "3"}));

    // All are held: a pull-up asks for nothing.
    mall().footer()->setHidden(false);
    // With the footer forced visible, the pull-up still sends nothing because five of five are
    // held, and the footer is hidden again.
    pullUp();
    EXPECT_EQ(sent("Page").size(), 3U);
    EXPECT_TRUE(mall().footer()->isHidden());
}

TEST_F(MallListTest, AnEmptyPageAfterTheFirstHidesNothingAlreadyListed)
{
    openMall(named({"p1", "p2"}, 6));
    // The count claims 6, but an empty second page is taken as the end of the list.
    app.answer(kListPath, named({}, 6));
    pullUp();

    EXPECT_FALSE(list().isHidden());
    EXPECT_EQ(shownNames(), (Strings{"p1", "p2"}));
    EXPECT_TRUE(mall().footer()->isHidden()) << "the service has no more, whatever its count says";
    // The sort bar stays as the section header because rows remain.
    EXPECT_EQ(mall().viewForHeaderInSection(list(), 0).get(), mall().sortHeaderView());
}

TEST_F(MallListTest, AnEmptyFirstPageHidesTheListAndTheSortBar)
{
    // An empty first page hides the list and drops the sort bar as the header, but the header
    // keeps the sort bar's height.
    openMall(named({}, 0));
    EXPECT_TRUE(list().isHidden());
    EXPECT_NE(mall().viewForHeaderInSection(list(), 0).get(), mall().sortHeaderView());
    EXPECT_EQ(mall().heightForHeaderInSection(list(), 0), ZQBuyServiceListVC::kSortHeaderHeight);
}

TEST_F(MallListTest, TheSortBarReloadsOnlyForAnOrderNotInForce)
{
    openMall(named({"p1", "p2"}, 4));
    auto& screen = mall();
    // Rebate sorting is selected at open.
    EXPECT_TRUE(screen.discountBtn()->isSelected());

    struct Step {
        const char* tap;
        bool asks;
        const char* rebate;
        const char* comment;
        bool discountSelected;
        bool middleSelected;
    };
    // Each order asks once when it is chosen and nothing when it is tapped again; the category
    // button stays selected through every step.
    const Step steps[] = {
        {"评价最多", true, "0", "1", false, true},
        {"评价最多", false, "0", "1", false, true},
        {"积分最多", true, "1", "0", true, false},
        {"积分最多", false, "1", "0", true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tap);
        const auto before = app.requestsTo(kListPath).size();
        // Registered on every step, even the steps expected to ask nothing.
        app.answer(kListPath, named({"s1", "s2"}, 4));
        tapSort(step.tap);
        EXPECT_EQ(app.requestsTo(kListPath).size(), before + (step.asks ? 1 : 0));
        EXPECT_EQ(screen.RebatePercent(), step.rebate);
        EXPECT_EQ(screen.Comment(), step.comment);
        EXPECT_EQ(screen.discountBtn()->isSelected(), step.discountSelected);
        EXPECT_EQ(screen.middleBtn()->isSelected(), step.middleSelected);
        EXPECT_TRUE(screen.tuvoBaoBtn()->isSelected());
        if (step.asks) {
            const auto last = app.requestsTo(kListPath).back();
            EXPECT_EQ(last.field("Page"), "1");
            EXPECT_EQ(last.field("RebatePercent"), step.rebate);
            EXPECT_EQ(last.field("Comment"), step.comment);
        }
    }
    // The last reload was the rebate order, which answered s1 and s2 with a count of 4.
    EXPECT_EQ(shownNames(), (Strings{"s1", "s2"})) << "a reload replaces the rows";

    // The sort already in force left the page alone: the next page is 2.
    app.answer(kListPath, named({"s3"}, 4));
    pullUp();
    EXPECT_EQ(sent("Page").back(), "2");
}

TEST_F(MallListTest, TheCategoryMenuListsTheCategoriesAndAChoiceReloadsThem)
{
    openMall(named({"p1", "p2"}, 2));
    auto& screen = mall();
    // The anchor x uses integer division on a 375-point width: 375/24 = 15, and 15 × 17 = 255. The
    // y is the ad header height plus 102.
    EXPECT_EQ(screen.menuAnchor(), (ui::Point{(375 / 24) * 17, screen.adHeaderView()->frame().height() + 102}));

    chooseCategory("");
    auto* menu = screen.menuView();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->titleArray(), (Strings{"洗车美容", "保养维修"}));
    EXPECT_EQ(menu->showPoint(), screen.menuAnchor());
    // The menu opens with its rows, one per category, in view.
    Strings rows;
    // The menu has one visible row per category, and each row has to lie within the menu table's
    // bounds.
    for (auto* cell : menu->tableView()->visibleCells()) {
        rows.push_back(cell->textLabel().text());
        EXPECT_TRUE(menu->tableView()->bounds().intersects(cell->frame())) << cell->textLabel().text();
    }
    EXPECT_EQ(rows, (Strings{"洗车美容", "保养维修"}));
    EXPECT_TRUE(app.isShowing("保养维修")) << app.describe();
    // Closing the menu elsewhere chooses nothing.
    app.tap(*menu->handerView());
    // After the tap elsewhere, the menu is gone and the list has still been asked only once.
    app.advance(300);
    EXPECT_EQ(screen.menuView(), nullptr);
    EXPECT_EQ(app.requestsTo(kListPath).size(), 1U);

    app.answer(kListPath, named({"c1"}, 1));
    chooseCategory("保养维修");
    // Choosing "保养维修" picks category "2" from kCategories, shows that name as the button's
    // selected title with this tint, and reloads from page 1.
    EXPECT_EQ(screen.CategoryID(), "2");
    EXPECT_EQ(screen.tuvoBaoBtn()->titleForState(ui::ControlState::Selected), "保养维修");
    EXPECT_EQ(screen.tuvoBaoBtn()->tintColor(), ui::Color::rgb(235, 91, 38));
    EXPECT_EQ(sent("CategoryID"), (Strings{"0", "2"}));
    EXPECT_EQ(sent("Page").back(), "1");
    EXPECT_EQ(shownNames(), Strings{"c1"});
}

TEST_F(MallListTest, WithoutCategoriesNoMenuOpens)
{
    // An empty category list: the category tap opens no menu and leaves the button selected.
    openMall(products({{"p1", "p1"}}, 1, "[]"));
    chooseCategory("");
    EXPECT_EQ(mall().menuView(), nullptr);
    EXPECT_TRUE(mall().tuvoBaoBtn()->isSelected());
}

TEST_F(MallListTest, TheMenusArrowFollowsTheListAsItScrollsUpTo200Points)
{
    std::vector<Product> many;
    // Twelve products, so the list has rows enough to be scrolled.
    for (int i = 0; i < 12; ++i) {
        many.push_back({std::to_string(i), "p" + std::to_string(i)});
    }
    openMall(products(many, 12));
    auto& screen = mall();
    const double top = screen.adHeaderView()->frame().height() + 102;
    // The anchor rises with the scroll offset but by 200 points at most: an offset of 120 moves it
    // up 120, 500 moves it up only 200, and 0 puts it back.
    for (const auto& [offset, y] :
         std::vector<std::pair<double, double>>{{120, top - 120}, {500, top - 200}, {0, top}}) {
        list().setContentOffset({0, offset});
        EXPECT_EQ(screen.menuAnchor().y, y) << offset;
    }
    app.waitForAnswers();
}

TEST_F(MallListTest, ACityChosenReloadsTheListForItsStationAloneFromPageOne)
{
    // The location manager is given no fix for this test.
    sdk::LocationManager::shared()->setFix(std::nullopt);
    openMall(named({"p1", "p2"}, 4));
    app.answer(kListPath, named({"p3", "p4"}, 4));
    // After the pull-up the next page would be 3. Choosing a city has to start over from page 1.
    pullUp();
    const auto adsBefore = mallAds().size();

    app.tap(cityButtonTitle());
    app.settle();
    app.waitForAnswers();
    app.settle();
    auto* choice = dynamic_cast<ZQCityStationSelVC*>(app.topScreen());
    ASSERT_NE(choice, nullptr) << app.describe();
    // The choice screen hides the tab bar while the mall does not, as the last check shows.
    EXPECT_TRUE(choice->hidesBottomBarWhenPushed);
    app.answer(kListPath, named({"n1"}, 1));
    app.tap("宁波");
    // The clock is advanced a full second after the choice before the mall is expected back on
    // top.
    app.advance(1000);
    app.waitForAnswers();
    app.settle();

    EXPECT_EQ(app.topScreen(), &mall());
    EXPECT_EQ(cityButtonTitle(), "宁波");
    // "宁波" maps to station "12". The reload asks only for the list; the advertisement requests
    // stay at their earlier number.
    EXPECT_EQ(sent("CityStationID").back(), "12");
    EXPECT_EQ(sent("Page").back(), "1");
    EXPECT_EQ(shownNames(), Strings{"n1"});
    EXPECT_EQ(mallAds().size(), adsBefore) << "the advertisements stay";
    EXPECT_FALSE(mall().hidesBottomBarWhenPushed);
}

TEST_F(MallListTest, ThePullDownReloadsTheListTheAdvertisementsAndTheCityButton)
{
    openMall(named({"p1", "p2"}, 4));
    app.answer(kListPath, named({"p3", "p4"}, 4));
    pullUp();
    const auto adsBefore = mallAds().size();
    // Another screen stored a station for the guest meanwhile.
    ZQUserInfoAD::defaultUserInfoAD().setLocalCityID(core::Value("14"));
    ZQUserInfoAD::defaultUserInfoAD().setLocalCityName(core::Value("苏州"));

    app.answer(kListPath, named({"r1"}, 1));
    EXPECT_TRUE(app.pullToRefresh(list()));
    app.waitForAnswers();
    app.settle();

    // The refresh starts again at page 1 after pages 1 and 2. It asks for advertisements once more
    // and retitles the city button from the stored name.
    EXPECT_EQ(sent("Page"), (Strings{"1", "2", "1"}));
    EXPECT_EQ(sent("CityStationID").back(), "14");
    EXPECT_EQ(shownNames(), Strings{"r1"});
    EXPECT_EQ(mallAds().size(), adsBefore + 1);
    EXPECT_EQ(cityButtonTitle(), "苏州");
    EXPECT_FALSE(mall().header()->isRefreshing());
}

// A product picture whose fetch failed once (the service busy) is asked
// for again when a row shows it later, and then shows; a row drawn again
// at once does not ask.
TEST_F(MallListTest, AProductPictureThatFailedOnceShowsWhenItsRowIsDrawnLater)
{
    // The picture is requested under the list path without its leading slash, while pictureAddress
    // gets the full path.
    constexpr const char* kPicturePath = "images/pixel.png";
    const std::string address = ZQUtils::pictureAddress("/images/pixel.png");
    // The first picture fetch is answered 503, so the row shows the default picture named
    // "ios_morentupian".
    app.answerRaw(kPicturePath, {503, "text/plain", "busy", 0});
    openMall(named({"p1"}, 1));
    // Each call scrolls row 1, the only product, into view, so the picture load is triggered
    // again. "no row" marks a missing cell.
    const auto shownPicture = [&] {
        app.scrollToRow(list(), {0, 1});
        auto* cell = dynamic_cast<ZQBuyServiceCell*>(list().cellForRowAtIndexPath({0, 1}));
        return cell ? cell->commodImageView()->image()->name() : std::string("no row");
    };
    EXPECT_EQ(shownPicture(), "ios_morentupian");
    EXPECT_EQ(app.requestsTo(kPicturePath).size(), 1U);

    // The service serves it from now on; the pull at once asks nothing.
    app.service().clearAnswers(kPicturePath);
    EXPECT_TRUE(app.pullToRefresh(list()));
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(shownPicture(), "ios_morentupian");
    EXPECT_EQ(app.requestsTo(kPicturePath).size(), 1U);

    // Only after that interval has passed does the next drawing ask again, which makes two picture
    // requests and shows the fetched picture under its address name.
    app.advance(ui::RemoteImageLoader::kAskAgainAfterMs);
    EXPECT_TRUE(app.pullToRefresh(list()));
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(shownPicture(), address);
    EXPECT_EQ(app.requestsTo(kPicturePath).size(), 2U);
}

TEST_F(MallListTest, TheMembersOwnStationOnTheServiceRebuildsTheButtonAndAsksForItsAdvertisements)
{
    // The stations answer names "12" as the member's station. Together with the stored guest name
    // "宁波", the mall asks for advertisements a second time and titles the button "宁波".
    app.answer(kStationsPath,
               R"({"flag":1,"msg":"","data":{"memberStationID":"12","stations":[)"
               R"({"CityStationID":"11","CityStationName":"杭州"},{"CityStationID":"12","CityStationName":"宁波"}]}})");
    ZQUserInfoAD::defaultUserInfoAD().setLocalCityName(core::Value("宁波"));
    openMall();
    EXPECT_EQ(mallAds().size(), 2U) << "at load and for the member's station";
    EXPECT_EQ(cityButtonTitle(), "宁波");
}

TEST_F(MallListTest, FailuresAndRefusalsOfTheListToastAndKeepTheRows)
{
    struct Case {
        fixture::Response answer;
        const char* toast;
    };
    // A refusal (flag 0) toasts the service's msg; an HTTP 500 toasts the fixed failure text.
    // Either way the rows already shown stay.
    const Case cases[] = {
        {{200, "application/json", R"({"flag":0,"msg":"城市站点不存在","data":null})", 0}, "城市站点不存在"},
        {{500, "text/plain", "down", 0}, "请求失败..."},
    };
    openMall(named({"p1", "p2"}, 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        app.answerRaw(kListPath, c.answer);
        EXPECT_TRUE(app.pullToRefresh(list()));
        app.waitForAnswers();
        EXPECT_EQ(app.toastTexts(), Strings{c.toast});
        EXPECT_EQ(shownNames(), (Strings{"p1", "p2"}));
        EXPECT_TRUE(app.spinnerTexts().empty());
        // 2500 ms passes before the next case, so the next case sees only its own toast.
        app.advance(2500);
    }
}

TEST_F(MallListTest, ATapOnAProductOrTheSpacerAboveItOpensItsDetail)
{
    openMall(named({"p1", "p2"}, 2));
    // A tap on row r opens product r/2 (integer division): row 1 gives p1, row 2, the spacer above
    // p2, gives p2, and row 3 gives p2.
    for (const auto& [row, id] : std::vector<std::pair<int, std::string>>{{1, "p1"}, {2, "p2"}, {3, "p2"}}) {
        SCOPED_TRACE(row);
        app.tapRow(list(), {0, row});
        app.settle();
        auto* detail = dynamic_cast<ZQBuyServiceDetailVC*>(app.topScreen());
        ASSERT_NE(detail, nullptr) << app.describe();
        EXPECT_EQ(detail->ProductID.text(), id);
        // A guest with no station passes "杭州" and station "1" on to the detail.
        EXPECT_EQ(detail->cityName.text(), "杭州");
        EXPECT_EQ(detail->cityStaionID.text(), "1");
        EXPECT_TRUE(detail->hidesBottomBarWhenPushed);
        app.tapBack();
        app.settle();
        app.waitForAnswers();
    }
}

TEST_F(MallListTest, TheCarouselStartsAgainAtItsFirstPageAtEveryLayoutAndOpensThePageShown)
{
    // The carousel's timer stays pending for as long as the mall is on screen, so the session is
    // told to allow it at the end.
    app.allowPendingAtEnd("the carousel steps for as long as the mall lives");
    app.answer(kListPath, named({"p1"}, 1));
    app.markLaunchedBefore();
    app.launch();
    app.answer(kAdsPath, ads(3));
    app.answer(kActivityPath, kNoActivity);
    app.tapTab(1);
    app.waitForAnswers();
    auto& carousel = *mall().carousel();
    ASSERT_EQ(carousel.totalPages(), 3);
    // With three pages, each step interval moves one page on and wraps from the last page to page
    // 0; the fourth step lands on page 1.
    for (int expected : {1, 2, 0}) {
        app.advance(ZQAdCarousel::kStepInterval);
        app.settle();
        EXPECT_EQ(carousel.currentPage(), expected);
    }
    app.advance(ZQAdCarousel::kStepInterval);
    app.settle();
    ASSERT_EQ(carousel.currentPage(), 1);

    // Laid out again with two pictures: the first page, within them.
    app.answer(kAdsPath, ads(2));
    EXPECT_TRUE(app.pullToRefresh(list()));
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(carousel.totalPages(), 2);
    EXPECT_EQ(carousel.currentPage(), 0);
    EXPECT_EQ(carousel.pageCtrl()->currentPage(), 0);
    EXPECT_EQ(mall().adScrollView()->contentOffset().x, 0);

    // Laid out on the last page with fewer pictures: the first page again.
    app.advance(ZQAdCarousel::kStepInterval);
    app.settle();
    ASSERT_EQ(carousel.currentPage(), 1);
    // From page 1, a single-picture refresh resets the carousel to page 0 and leaves it without a
    // timer, so one page does not step.
    app.answer(kAdsPath, ads(1));
    EXPECT_TRUE(app.pullToRefresh(list()));
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(carousel.totalPages(), 1);
    EXPECT_EQ(carousel.currentPage(), 0);
    EXPECT_EQ(carousel.timer(), nullptr);

    // A tap opens the shown page's RedirectUrl, from AdID 0, in a web screen with an empty
    // headline and sharing on.
    app.tap(*mall().adScrollView());
    app.settle();
    auto* page = dynamic_cast<ZQWebViewCtrl*>(app.topScreen());
    ASSERT_NE(page, nullptr) << app.describe();
    EXPECT_EQ(page->url(), "http://ads.example/0");
    EXPECT_EQ(page->headline(), "");
    EXPECT_FALSE(page->shareHide());
    EXPECT_TRUE(page->shareBool());
    EXPECT_TRUE(page->hidesBottomBarWhenPushed);
    app.waitForAnswers();
}

TEST_F(MallListTest, AnAdvertisementThatIsNoWebAddressOpensNothing)
{
    // Every address here is either not http(s) or not absolute. A tap then pushes no screen and
    // asks the application to open nothing.
    app.allowPendingAtEnd("the carousel steps for as long as the mall lives");
    openMall(named({"p1"}, 1));
    for (const char* address : {"tq:order", "", "javascript:alert(1)", "ads/spring.html", "weixin://dl/business"}) {
        SCOPED_TRACE(address);
        // Each round refreshes the carousel with a single advertisement that carries the address
        // under test.
        app.answer(kAdsPath,
                   std::string(R"({"flag":1,"msg":"","data":{"ads":[{"AdID":"1","Img":"/images/ads/spring.png",)") +
                       R"("RedirectUrl":")" + address + R"("}]}})");
        ASSERT_TRUE(app.pullToRefresh(list()));
        app.waitForAnswers();
        app.settle();
        ASSERT_EQ(mall().carousel()->totalPages(), 1);

        app.tap(*mall().adScrollView());
        app.settle();

        EXPECT_EQ(app.topScreen(), &mall()) << app.describe();
        EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
    }
}

TEST_F(MallListTest, TheIntroductionShowsTheChosenCategorysPicturesOverTheWindow)
{
    openMall(named({"p1"}, 1));
    // At open the chosen category is "0", which is not among the categories, so there are no
    // pictures to show.
    app.tapBarItem("产品介绍");
    EXPECT_EQ(app.toastTexts(), Strings{"没有更多产品介绍"}) << "category 0 has no pictures";
    app.advance(2500);

    app.answer(kListPath, named({"c1"}, 1));
    // Category "2" has an empty picture list, which also gets the toast.
    chooseCategory("保养维修");
    app.tapBarItem("产品介绍");
    EXPECT_EQ(app.toastTexts(), Strings{"没有更多产品介绍"}) << "an empty picture list";
    app.advance(2500);

    // Category "1" has two pictures. The overlay covers the full screen height, scrolls two screen
    // widths, and sits on top of the window above the tab bar.
    chooseCategory("洗车美容");
    app.tapBarItem("产品介绍");
    app.waitForAnswers();
    auto& window = *ui::Application::shared().keyWindow();
    auto* overlay = dynamic_cast<ZQIntroPicturesView*>(window.viewWithTag(ZQIntroPicturesView::kTag));
    ASSERT_NE(overlay, nullptr);
    const int width = ZQUtils::GetScreeWidth();
    EXPECT_EQ(overlay->frame(), ui::Rect(0, 0, width, ZQUtils::GetFullScreeHeight()));
    EXPECT_EQ(overlay->contentSize().width, 2.0 * width);
    EXPECT_EQ(window.subviews().back().get(), overlay) << "above the tab bar";
    // Each picture is 277 × 392, centred in its own screen-wide page. At width 375, for example,
    // the x is 49 for the first picture and 424 for the second.
    for (int i = 0; i < 2; ++i) {
        auto* picture = dynamic_cast<ui::ImageView*>(overlay->viewWithTag(ZQIntroPicturesView::kPictureTag + i));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->frame(),
                  ui::Rect(i * width + (width - 277) / 2, (ZQUtils::GetScreeHeight() - 392) / 2, 277, 392));
        EXPECT_NE(picture->image(), nullptr);
    }
    // The tag-100 view shows the first picture path of category "1".
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(overlay->viewWithTag(100))->imageURL(),
              app.service().baseURL() + "images/ads/spring.png");

    // The close button takes it away; so does a tap anywhere on it.
    app.tap(*overlay->subviews()[1]);
    EXPECT_EQ(window.viewWithTag(ZQIntroPicturesView::kTag), nullptr);
    app.tapBarItem("产品介绍");
    app.waitForAnswers();
    ASSERT_NE(window.viewWithTag(ZQIntroPicturesView::kTag), nullptr);
    app.tapAt({10, 10});
    EXPECT_EQ(window.viewWithTag(ZQIntroPicturesView::kTag), nullptr);
}

TEST_F(MallListTest, TheActivityBadgeIsDraggedWithinTheScreenAndOpensTheActivity)
{
    app.answer(kListPath, named({"p1"}, 1));
    // A guest station is stored before launch; the activity screen later receives it.
    ZQUserInfoAD::defaultUserInfoAD().setLocalCityID(core::Value("13"));
    ZQUserInfoAD::defaultUserInfoAD().setLocalCityName(core::Value("上海"));
    app.markLaunchedBefore();
    app.launch();
    app.answer(kActivityPath, R"({"flag":1,"msg":"","data":{"HasActivity":"1","Url":"http://act.example/mall"}})");
    app.tapTab(1);
    app.waitForAnswers();
    auto& screen = mall();
    auto* badge = screen.badge();
    ASSERT_NE(badge, nullptr);
    // The badge starts 100 points from the right edge and 260 from the bottom, at 98 points
    // square.
    EXPECT_EQ(badge->frame(), ui::Rect(ZQUtils::GetScreeWidth() - 100, ZQUtils::GetScreeHeight() - 260, 98, 98));
    EXPECT_EQ(badge->image()->name(), "12activity");

    const ui::Rect bounds = screen.view()->bounds();
    // The badge is dragged 400 points left and is held at the left edge of the mall's view.
    ASSERT_TRUE(app.drag(*badge, -400, 0));
    EXPECT_EQ(badge->frame().x(), bounds.x()) << "stopped at the left edge";
    // The finger goes on past the top edge and comes back part of the way:
    // the badge waits at the edge until the finger is back where it held it.
    const ui::Point held = badge->superview()->convertPointTo(badge->center(), nullptr);
    const double y = badge->frame().y();
    // The finger goes 2000 points up and comes back 10 within one gesture; the badge stays pinned
    // at the top edge.
    app.window().sendDrag({held, {held.x, held.y - 2000}, {held.x, held.y - 1990}});
    EXPECT_EQ(badge->frame().y(), bounds.y());
    // The second gesture starts where the pinned badge's centre now is and moves down (y − top) +
    // 40 points, so the badge ends at its old y plus 40. For example, a y of 400 with a top of 0
    // gives 440.
    app.window().sendDrag({{held.x, held.y - (y - bounds.y())}, {held.x, held.y + 40}});
    EXPECT_EQ(badge->frame().y(), bounds.y() + (y - bounds.y()) + 40);
    EXPECT_EQ(screen.view()->subviews().back().get(), badge) << "a touch brings it to the front";
    EXPECT_EQ(app.topScreen(), &screen) << "a drag is no tap";

    // A plain tap, unlike the drags above, opens the activity with the answer's Url and the
    // guest's station and name.
    app.tap(*badge);
    app.settle();
    auto* activity = dynamic_cast<ZQActiviesVC*>(app.topScreen());
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->webString(), "http://act.example/mall");
    EXPECT_EQ(activity->hasActivity(), "1");
    EXPECT_EQ(activity->cityStaionID(), "13");
    EXPECT_EQ(activity->cityName(), "上海");
    EXPECT_TRUE(activity->hidesBottomBarWhenPushed);
    // The page it opens tries to load.
    app.waitForAnswers();
}

TEST_F(MallListTest, NoRunningActivityNoBadge)
{
    openMall();
    // With HasActivity "0" no badge is created.
    EXPECT_EQ(mall().badge(), nullptr);
    EXPECT_EQ(mall().hasActivity(), "0");
}

} // namespace
