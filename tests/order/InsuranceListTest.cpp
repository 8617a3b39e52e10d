// "保险清单" of an order: the own package, the insurer with its base covers,
// the additional, no-deductible and compulsory covers, each priced as
// "¥%.2f", and the total; a refusal or a failure leaves only the toast.

#include "order/ZQInsuranceListVC.h"
#include "order/ZQOrderDetailCall.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The service path both sides are keyed on: open registers the canned reply under it, and
// requestsTo(kPath) reads back what the screen sent there.
constexpr const char* kPath = "safe/order/show-insurance";

// Wraps a data object in the success envelope with flag 1 and an empty msg, e.g. answer("{}")
// gives {"flag":1,"msg":"","data":{}}; the refusal test writes its own flag-0 envelope instead.
std::string answer(const std::string& data) { return R"({"flag":1,"msg":"","data":)" + data + "}"; }

class InsuranceListTest : public testing::Test {
protected:
    // Every test starts logged in, so the screen's request carries the session token that the
    // first test checks.
    void SetUp() override { app.startLoggedIn(); }

    std::shared_ptr<ZQInsuranceListVC> open(const std::string& reply)
    {
        // The reply is registered before the screen exists, so the request the screen sends as it
        // opens already finds it.
        app.answer(kPath, reply);
        auto list = std::make_shared<ZQInsuranceListVC>();
        // Every screen opened through open asks for this same order id;
        // ThePaidDemoOrdersListSumsToItsTotal builds its screen by hand to ask for another.
        list->setSafeOrderID("201612140007");
        app.open(list);
        // Waiting for the answer and then settling lets the table redraw, so the rows read
        // afterwards show the reply rather than an empty list.
        app.waitForAnswers();
        app.settle();
        return list;
    }

    // Each row of the section as "label|value", as shown.
    Strings shown(ZQInsuranceListVC& list, int section)
    {
        Strings rows;
        auto& table = *list.baseTable();
        for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
            // Scrolls to each row before asking for its cell, so the cell asked for is one the
            // table has laid out.
            app.scrollToRow(table, {section, row});
            auto* cell = dynamic_cast<ZQOrderDetailCall*>(table.cellForRowAtIndexPath({section, row}));
            // A row that is no ZQOrderDetailCall is recorded as "?" so the comparison fails
            // instead of dereferencing null; a heading row with no value reads like "基础险|".
            rows.push_back(cell ? cell->textLB()->text() + "|" + cell->detailLB()->text() : "?");
        }
        return rows;
    }

    std::vector<double> headerHeights(ZQInsuranceListVC& list)
    {
        std::vector<double> heights;
        for (int section = 0; section < 5; ++section) {
            // A section whose height call gives no value is recorded as -1, so a missing height
            // can never pass for 0 or 7.
            heights.push_back(list.heightForHeaderInSection(*list.baseTable(), section).value_or(-1));
        }
        return heights;
    }

    // gtest builds a fresh fixture for each test, so canned answers, recorded requests and toasts
    // never carry from one test into the next.
    apptest::AppSession app;
};

TEST_F(InsuranceListTest, ShowsEverySectionWithItsPricesAndTheTotal)
{
    // Prices arrive as strings: "1234.5" must become the total ¥1234.50, the unparsable "abc" must
    // show ¥0.00, and "50.126" must round to ¥50.13.
    auto list = open(answer(
        R"({"Price":"1234.5","OakName":"途沃尊享包","OakPrice":"360","OakProductArr":[{"Name":"全年洗车","Price":"240"}],)"
        R"("InsuranceCompany":"松禾保险","InsurancePrice":"874.5","InsuranceType":{)"
        R"("BaseInsurance":[{"Name":"车辆损失险","Price":"600"},{"Name":"第三者责任险","Price":"abc"}],)"
        R"("ExtraInsurance":[{"Name":"玻璃单独破碎险","Price":"50.126"}],"NoEven":[{"Name":"车损不计免赔","Price":"90"}],)"
        R"("StrictInsurance":[{"Name":"交强险","Price":"950"}]}})"));
    // The first request to the path is the screen's own; it must carry the order id that open set
    // and the session token.
    const auto path = app.requestsTo(kPath).front();
    EXPECT_EQ(path.field("SafeOrderID"), "201612140007");
    EXPECT_EQ(path.field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(app.topScreen()->title(), "保险清单");
    EXPECT_EQ(list->totalPriceLB()->text(), "¥1234.50");
    EXPECT_EQ(shown(*list, 0), (Strings{"途沃尊享包|¥360.00", "全年洗车|¥240.00"}));
    // The insurer and its price head section 1, then a heading row with an empty value, then one
    // row per base cover; sections 2 to 4 repeat the heading-then-covers shape without an insurer
    // row.
    EXPECT_EQ(shown(*list, 1), (Strings{"松禾保险|¥874.50", "基础险|", "车辆损失险|¥600.00", "第三者责任险|¥0.00"}));
    EXPECT_EQ(shown(*list, 2), (Strings{"附加险|", "玻璃单独破碎险|¥50.13"}));
    EXPECT_EQ(shown(*list, 3), (Strings{"不计免赔|", "车损不计免赔|¥90.00"}));
    EXPECT_EQ(shown(*list, 4), (Strings{"强制险|", "交强险|¥950.00"}));
    // Every section has rows here, so each header is 7 high; SectionsWithoutItemsShowNothing
    // expects 0 for a section left empty.
    EXPECT_EQ(headerHeights(*list), (std::vector<double>{7, 7, 7, 7, 7}));

    // Row 0 of the last section is its heading and row 1 its cover, so the two colours are read
    // from one heading label and one cover value.
    auto* heading = dynamic_cast<ZQOrderDetailCall*>(list->baseTable()->cellForRowAtIndexPath({4, 0}));
    auto* item = dynamic_cast<ZQOrderDetailCall*>(list->baseTable()->cellForRowAtIndexPath({4, 1}));
    ASSERT_TRUE(heading && item);
    EXPECT_EQ(heading->textLB()->textColor(), ui::Color::rgb(51, 51, 51));
    EXPECT_EQ(item->detailLB()->textColor(), ui::Color::rgb(103, 103, 103));
    EXPECT_FALSE(list->leftLB()->isHidden());
}

TEST_F(InsuranceListTest, ElementsOfACoverListThatAreNoCoversDrawNoRow)
{
    // The demo's answer with a stray before each list's covers, or after
    // its first cover: no object, an empty one, or a price without a name.
    const auto covers = [](const std::string& stray, const std::string& list, bool first) {
        if (first) {
            return "[" + stray + "," + list + "]";
        }
        // end is the index just past the first '}', which ends the first cover because no cover
        // object nests another; for "{a},{b}" this gives "[{a},stray,{b}]", and for one cover
        // "[{a},stray]".
        const auto end = list.find('}') + 1;
        return "[" + list.substr(0, end) + "," + stray + list.substr(end) + "]";
    };
    // Seven strays in two places give fourteen openings: a number, a string, null, an array
    // holding a cover-shaped object whose 盗抢险 must not appear, an empty object, a price without a
    // name, and a name that is a single space.
    for (const bool first : {true, false}) {
        for (const std::string stray : {"7", R"("车损")", "null", R"([{"Name":"盗抢险","Price":"300"}])", "{}",
                                        R"({"Price":"300.00","Range":"10万"})", R"({"Name":" ","Price":"300.00"})"}) {
            SCOPED_TRACE(stray + (first ? " first" : " later"));
            auto list = open(answer(
                R"({"Price":"3560.00","OakName":"途沃尊享包","OakPrice":"360.00","OakProductArr":)" +
                covers(stray, R"({"Name":"全年洗车","Price":"240.00"},{"Name":"代驾服务","Price":"120.00"})", first) +
                R"(,"InsuranceCompany":"松禾保险","InsurancePrice":"3200.00","InsuranceType":{"BaseInsurance":)" +
                covers(stray, R"({"Name":"车辆损失险","Price":"1800.00"},{"Name":"第三者责任险","Price":"900.00"})",
                       first) +
                R"(,"ExtraInsurance":)" + covers(stray, R"({"Name":"玻璃单独破碎险","Price":"150.00"})", first) +
                R"(,"NoEven":)" + covers(stray, R"({"Name":"车损不计免赔","Price":"270.00"})", first) +
                R"(,"StrictInsurance":)" + covers(stray, R"({"Name":"交强险","Price":"950.00"})", first) + "}}"));
            // The stray elements must not change the total, which comes only from the answer's own
            // Price field.
            EXPECT_EQ(list->totalPriceLB()->text(), "¥3560.00");
            EXPECT_EQ(shown(*list, 0), (Strings{"途沃尊享包|¥360.00", "全年洗车|¥240.00", "代驾服务|¥120.00"}));
            EXPECT_EQ(shown(*list, 1),
                      (Strings{"松禾保险|¥3200.00", "基础险|", "车辆损失险|¥1800.00", "第三者责任险|¥900.00"}));
            EXPECT_EQ(shown(*list, 2), (Strings{"附加险|", "玻璃单独破碎险|¥150.00"}));
            EXPECT_EQ(shown(*list, 3), (Strings{"不计免赔|", "车损不计免赔|¥270.00"}));
            EXPECT_EQ(shown(*list, 4), (Strings{"强制险|", "交强险|¥950.00"}));
            // Going back after each round means the next open pushes a fresh screen instead of
            // stacking fourteen of them.
            app.tapBack();
            app.settle();
        }
    }
}

TEST_F(InsuranceListTest, ThePaidDemoOrdersListSumsToItsTotal)
{
    // TW201612100005 as the demo's service answers it; its page reads 合计 ¥2980.00.
    auto list = std::make_shared<ZQInsuranceListVC>();
    // No reply is registered for kPath here, and this is not the order id that open uses.
    list->setSafeOrderID("201612100005");
    app.open(list);
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(list->totalPriceLB()->text(), "¥2980.00");
    // The package's and the insurer's totals head the first two sections.
    double headings = 0;
    double items = 0;
    // Row 0 of sections 0 and 1 holds the package's or the insurer's total; all other priced rows
    // are items, so both sums must each reach the shown total.
    for (int section = 0; section < 5; ++section) {
        const Strings rows = shown(*list, section);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const std::string value = rows[row].substr(rows[row].find('|') + 1);
            // Heading rows such as "附加险|" have an empty value and are skipped, as neither a total
            // nor an item.
            if (value.empty()) {
                continue;
            }
            ASSERT_TRUE(value.starts_with("¥")) << rows[row];
            // Drops the "¥" by its length in bytes, as a multi-byte character, so stod starts
            // reading at the first digit.
            const double yuan = std::stod(value.substr(std::string("¥").size()));
            (row == 0 && section < 2 ? headings : items) += yuan;
        }
    }
    // Half a cent of tolerance absorbs the double rounding of adding many two-decimal amounts.
    EXPECT_NEAR(headings, 2980.00, 0.005);
    EXPECT_NEAR(items, 2980.00, 0.005);
}

TEST_F(InsuranceListTest, SectionsWithoutItemsShowNothing)
{
    struct Case {
        const char* name;
        const char* data;
        std::vector<int> rows;
        std::vector<double> headers;
    };
    // NoOwnPackage has no package name and an empty OakPrice, so section 0 is empty with a 0
    // header; PackageWithoutItems keeps the 7 header over an empty package section, and an empty
    // base list empties section 1; InsurerWithoutBaseCovers names an insurer yet shows nothing in
    // section 1, with two compulsory rows.
    const Case cases[] = {
        {"NoOwnPackage",
         R"({"Price":"900","OakPrice":"","InsurancePrice":"900","InsuranceCompany":"青鸾",)"
         R"("InsuranceType":{"BaseInsurance":[{"Name":"车损险","Price":"900"}]}})",
         {0, 3, 0, 0, 0},
         {0, 7, 0, 0, 0}},
        {"PackageWithoutItems",
         R"({"Price":"900","OakName":"尊享包","OakPrice":"300","OakProductArr":[],)"
         R"("InsurancePrice":"600","InsuranceType":{"BaseInsurance":[]}})",
         {0, 0, 0, 0, 0},
         {7, 0, 0, 0, 0}},
        {"InsurerWithoutBaseCovers",
         R"({"Price":"950","InsurancePrice":"950","InsuranceCompany":"青鸾",)"
         R"("InsuranceType":{"StrictInsurance":[{"Name":"交强险","Price":"950"}]}})",
         {0, 0, 0, 0, 2},
         {0, 0, 0, 0, 7}},
    };
    for (const auto& c : cases) {
        auto list = open(answer(c.data));
        std::vector<int> rows;
        for (int section = 0; section < 5; ++section) {
            rows.push_back(list->baseTable()->numberOfRowsInSection(section));
        }
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(headerHeights(*list), c.headers) << c.name;
        app.tapBack();
        app.settle();
    }
}

TEST_F(InsuranceListTest, ARefusalOrAFailureHidesTheListAndKeepsTheTotalsText)
{
    // A flag-0 answer puts its msg into the only toast and leaves the table hidden and the total
    // at ¥0.00.
    auto refused = open(R"({"flag":0,"msg":"订单不存在","data":null})");
    EXPECT_TRUE(refused->baseTable()->isHidden());
    EXPECT_TRUE(refused->leftLB()->isHidden());
    EXPECT_EQ(refused->totalPriceLB()->text(), "¥0.00");
    EXPECT_EQ(app.toastTexts(), Strings{"订单不存在"});
    // The clock is moved on before the next part, so this toast is gone when the failure's toast
    // is counted.
    app.advance(2500);
    app.tapBack();
    app.settle();

    // A raw 500 plain-text reply is a failed request rather than a refusal: it brings the fixed
    // "请求失败..." toast, not a server message.
    app.answerRaw(kPath, {500, "text/plain", "down", 0});
    // This screen is opened without an order id, since only the failure path is checked.
    auto failed = std::make_shared<ZQInsuranceListVC>();
    app.open(failed);
    app.waitForAnswers();
    EXPECT_TRUE(failed->baseTable()->isHidden());
    EXPECT_TRUE(failed->leftLB()->isHidden());
    EXPECT_EQ(app.toastTexts(), Strings{"请求失败..."});
    app.advance(2500);
}

} // namespace
