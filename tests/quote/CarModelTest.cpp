// Choosing the car's model: the models the service finds, page by page,
// the list folded back to six, one model ticked, the car registered and
// handed to the order form, and the match-failure page when nothing fits.

#include "order/ZQWaiteUnderWringVC.h"
#include "order/ZQWriteOrdersVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "quote/ZQCarModelCell.h"
#include "quote/ZQCarModelVC.h"
#include "tests/quote/CarRoadSample.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

// Requests to this path are counted and inspected by the tests, and answerInTurn feeds its answers
// in order, one answer for each search the screen makes.
constexpr const char* kSearchPath = "safe/car/getCarList";
constexpr const char* kAddCarPath = "safe/car/add-car-info";

// A page of `count` models numbered from `first`, out of `total`.
std::string modelPage(int first, int count, int total)
{
    // The comma goes before every model except the first, so the array stays valid JSON; a count
    // of 0 gives an empty CarList.
    std::string models;
    for (int i = first; i < first + count; ++i) {
        models += std::string(models.empty() ? "" : ",") + "\"车型" + std::to_string(i) + "\"";
    }
    // For example, modelPage(9, 5, 13) gives the models 车型9 to 车型13 with Total "13". The screen
    // compares that Total with its row count to decide between loading more and folding.
    return R"({"flag":1,"msg":"","data":{"CarList":[)" + models + R"(],"Step":"3","Total":")" + std::to_string(total) +
           "\"}}";
}

// Only the field names are kept, and they are sorted, so a check compares exactly which fields
// were sent, whatever order the request holds them in.
Strings namesOf(const fixture::RecordedRequest& request)
{
    Strings names;
    for (const auto& [name, value] : request.fields) {
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Each test starts logged in. The screen is held weakly, so the helpers that lock it expect the
// screen to be alive, as it is while it sits on the navigation stack.
class CarModelTest : public testing::Test {
protected:
    void SetUp() override { app.startLoggedIn(); }

    // Opened from the car data form, with the car and the quote.
    void openFromCarData()
    {
        auto screen = std::make_shared<ZQCarModelVC>();
        screen->values = sampleCarRoad();
        // The coverage list is kept here so later checks can compare it with the list the next
        // screen receives.
        coverages = screen->values.insuranceAry;
        screen->brandText = core::Value("宝来");
        screen->carText = core::Value("LFV2A21K6C4000001");
        screen->engineText = core::Value("CFB123456");
        screen->time = core::Value("2016-05-20");
        // Brand, VIN, engine code and purchase date are the screen's own inputs. The plate, name,
        // city and dates come from the sample values.
        open(screen);
    }

    // The weak reference is stored before the push. The helper then waits for the first search
    // answer and settles, so rows are counted only after the list has loaded.
    void open(const std::shared_ptr<ZQCarModelVC>& screen)
    {
        models = screen;
        app.open(screen);
        app.waitForAnswers();
        app.settle();
    }

    [[nodiscard]] ui::TableView& list() const { return *models.lock()->tableView(); }
    // Only section 0 is counted, because the model list uses one section.
    [[nodiscard]] int rowCount() const { return list().numberOfRowsInSection(0); }

    // The footer button, after scrolling to the end of the list.
    [[nodiscard]] ui::Button& moreButton()
    {
        auto& table = list();
        // The end offset is the content height minus the visible height, clamped at 0 for a list
        // shorter than the view. For example, 800 minus 600 scrolls to 200, and 300 minus 600
        // stays at 0.
        const double end = std::max(0.0, table.contentSize().height - table.bounds().height());
        table.setContentOffset({0, end});
        // Settling after the scroll lets the footer lay out before its button is read.
        app.settle();
        return *models.lock()->moreBtn();
    }

    void tapMore()
    {
        // The tap must be accepted; the helper then waits for any page request it caused.
        EXPECT_TRUE(app.tap(moreButton()));
        app.waitForAnswers();
        app.settle();
    }

    [[nodiscard]] Strings ticked()
    {
        Strings rows;
        // Each row is scrolled into view before its cell is read. A row whose cell is missing or
        // is not a ZQCarModelCell is skipped rather than counted.
        for (int row = 0; row < rowCount(); ++row) {
            app.scrollToRow(list(), {0, row});
            auto* cell = dynamic_cast<ZQCarModelCell*>(list().cellForRowAtIndexPath({0, row}));
            // A row counts as ticked when its cell's button is selected, and the row is recorded
            // by its label text.
            if (cell && cell->xuanzhoBtn()->isSelected()) {
                rows.push_back(cell->textLB()->text());
            }
        }
        return rows;
    }

    void tapNext()
    {
        app.tapBarItem("下一步");
        app.waitForAnswers();
        app.settle();
    }

    apptest::AppSession app;
    std::weak_ptr<ZQCarModelVC> models;
    core::ListPtr coverages;
};

// With the session's default answer, page 1 holds 8 models and more remain, so the footer offers
// to load more.
TEST_F(CarModelTest, TheFirstSearchAsksForPageOneOfTheDescribedCar)
{
    openFromCarData();
    EXPECT_EQ(app.topScreen()->title(), "选择车型");
    ASSERT_EQ(app.requestsTo(kSearchPath).size(), 1U);
    const auto sent = app.requestsTo(kSearchPath)[0];
    EXPECT_EQ(sent.field("Page"), "1");
    EXPECT_EQ(sent.field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(sent.field("VinCode"), "LFV2A21K6C4000001");
    EXPECT_EQ(sent.field("CarBrand"), "宝来");
    // The plate comes from the sample values, not from this screen's own inputs.
    EXPECT_EQ(sent.field("CarPlate"), "浙A12345");
    EXPECT_EQ(rowCount(), 8);
    EXPECT_EQ(moreButton().currentTitle(), "查看更多");
}

TEST_F(CarModelTest, MoreLoadsTheNextPageAndFoldingKeepsSixModels)
{
    // The first answer gives 8 of 13 models and the second the 5 models of page 2. The third,
    // numbered from 7, serves page 2 again after the list has been folded.
    app.answerInTurn(kSearchPath, {modelPage(1, 8, 13), modelPage(9, 5, 13), modelPage(7, 5, 13)});
    openFromCarData();

    tapMore();
    EXPECT_EQ(app.requestsTo(kSearchPath).back().field("Page"), "2");
    // 8 + 5 = 13 rows reach the Total, so the footer switches to folding.
    EXPECT_EQ(rowCount(), 13);
    EXPECT_EQ(moreButton().currentTitle(), "收起");

    // Folding cuts the list to six without a request; the request count stays at 2.
    tapMore();
    EXPECT_EQ(rowCount(), 6);
    EXPECT_EQ(moreButton().currentTitle(), "查看更多");
    EXPECT_EQ(app.requestsTo(kSearchPath).size(), 2U);

    // Page 2 again, after the six models kept.
    tapMore();
    EXPECT_EQ(app.requestsTo(kSearchPath).back().field("Page"), "2");
    // The 6 kept rows plus 5 from the third answer give 11. This shows folding resets the next
    // page back to 2.
    EXPECT_EQ(rowCount(), 11);
}

TEST_F(CarModelTest, AShortListCannotFoldAndSaysSo)
{
    // Total equals the rows delivered, so nothing is left to load from the start.
    app.answer(kSearchPath, modelPage(1, 5, 5));
    openFromCarData();
    // With every model already shown, the footer begins in its folding state.
    EXPECT_EQ(moreButton().currentTitle(), "收起");
    // Each tap only shows the no-more toast and keeps all 5 rows. Advancing 2000 ms clears the
    // toast, so the next pass sees a single text.
    for (int tap = 0; tap < 2; ++tap) {
        tapMore();
        EXPECT_EQ(app.toastTexts(), Strings{"没有更多车型"});
        EXPECT_EQ(rowCount(), 5);
        EXPECT_EQ(moreButton().currentTitle(), "查看更多");
        app.advance(2000);
    }
    EXPECT_EQ(app.requestsTo(kSearchPath).size(), 1U);
}

TEST_F(CarModelTest, AFailedPageIsAskedForAgain)
{
    // Page 2 first fails with HTTP 500, and the retry then gets its 3 models: 8 + 3 = 11.
    app.answerRawInTurn(kSearchPath, {fixture::Response{200, "application/json", modelPage(1, 8, 11), 0},
                                      fixture::Response{500, "text/plain", "busy", 0},
                                      fixture::Response{200, "application/json", modelPage(9, 3, 11), 0}});
    openFromCarData();
    tapMore();
    // The failed page adds no rows, so the count stays at 8.
    EXPECT_EQ(app.toastTexts(), Strings{"请求失败..."});
    EXPECT_EQ(rowCount(), 8);
    app.advance(2000);

    tapMore();
    // The failure did not move the page counter, so the retry asks for page 2 again.
    EXPECT_EQ(app.requestsTo(kSearchPath).back().field("Page"), "2");
    EXPECT_EQ(rowCount(), 11);
}

TEST_F(CarModelTest, OneTickedModelIsRegisteredAndTheOrderFormGetsTheCar)
{
    openFromCarData();
    // Ticking row 3 after row 1 leaves only row 3 ticked, so one model at most is chosen.
    app.tapRow({0, 1});
    app.tapRow({0, 3});
    EXPECT_EQ(ticked(), Strings{"大众FV7146FBDBG 宝来 1.4T 手动 时尚型"});

    tapNext();
    ASSERT_EQ(app.requestsTo(kAddCarPath).size(), 1U);
    const auto sent = app.requestsTo(kAddCarPath)[0];
    // InsureCity, SaliStartTime and BussinessStartTime carry the sample's city, compulsory date
    // and commercial date. CarInfo carries the ticked model's text.
    const std::pair<const char*, const char*> expected[] = {
        {"Token", apptest::AppSession::kToken},
        {"InsureCity", "11"},
        {"SaliStartTime", "2027-01-01"},
        {"BussinessStartTime", "2027-01-02"},
        {"CarPlate", "浙A12345"},
        {"Name", "张三"},
        {"CarBrand", "宝来"},
        {"VinCode", "LFV2A21K6C4000001"},
        {"EngineCode", "CFB123456"},
        {"BuyTime", "2016-05-20"},
        {"CarInfo", "大众FV7146FBDBG 宝来 1.4T 手动 时尚型"},
    };
    for (const auto& [field, value] : expected) {
        EXPECT_EQ(sent.field(field), value) << field;
    }

    auto* orders = dynamic_cast<ZQWriteOrdersVC*>(app.topScreen());
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->title(), "填写订单");
    // SafeCarID is taken from the registration answer; the other fields come from the values the
    // screen was given.
    EXPECT_EQ(orders->SafeCarID.text(), "5301");
    EXPECT_EQ(orders->name.text(), "张三");
    EXPECT_EQ(orders->City.text(), "11");
    EXPECT_EQ(orders->Price.text(), "15");
    EXPECT_EQ(orders->InsuranceCompanyID.text(), "3");
    EXPECT_EQ(orders->insuranceAry, coverages) << "the same list travels on";
    ASSERT_TRUE(orders->InsuranceIDArray);
    // The two add-on item IDs of the sample arrive.
    EXPECT_EQ(orders->InsuranceIDArray->size(), 2U);

    // Back on the list, the choice is as it was.
    app.tapBack();
    app.settle();
    EXPECT_EQ(ticked(), Strings{"大众FV7146FBDBG 宝来 1.4T 手动 时尚型"});
}

TEST_F(CarModelTest, WithoutATickedModelNothingIsRegistered)
{
    openFromCarData();
    app.tapRow({0, 3});
    // A second tap on the ticked row unticks it.
    app.tapRow({0, 3});
    EXPECT_TRUE(ticked().empty());
    tapNext();
    EXPECT_EQ(app.toastTexts(), Strings{"请先选择车型"});
    // 1100 ms is just past the one-second reminder.
    app.advance(1100);
    EXPECT_TRUE(app.toastTexts().empty()) << "the reminder shows for one second";
    EXPECT_TRUE(app.requestsTo(kAddCarPath).empty());
}

TEST_F(CarModelTest, ASecondNextWhileTheCarIsRegisteredIsIgnored)
{
    // The answer's last field is 400 here, where the other answers in this file use 0.
    app.answerRaw(kAddCarPath, fixture::Response{200, "application/json",
                                                 R"({"flag":1,"msg":"","data":{"SafeCarID":"5301"}})", 400});
    openFromCarData();
    app.tapRow({0, 0});
    // Both taps are made before any answer is waited for, so the second tap lands while the first
    // registration is still pending.
    app.tapBarItem("下一步");
    app.tapBarItem("下一步");
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.requestsTo(kAddCarPath).size(), 1U);
    const Strings stack = app.stack();
    EXPECT_EQ(stack.back(), "ZQWriteOrdersVC");
    // Exactly one order form is pushed, and it is on top.
    EXPECT_EQ(std::count(stack.begin(), stack.end(), "ZQWriteOrdersVC"), 1);
}

TEST_F(CarModelTest, ARefusedRegistrationShowsTheServicesMessage)
{
    // With flag 0 the service's msg is shown as the toast, and the model screen stays on top.
    app.answer(kAddCarPath, R"({"flag":0,"msg":"车辆信息有误","data":null})");
    openFromCarData();
    app.tapRow({0, 0});
    tapNext();
    EXPECT_EQ(app.toastTexts(), Strings{"车辆信息有误"});
    EXPECT_EQ(app.topScreen()->className(), "ZQCarModelVC");
    app.advance(2000);

    // An accepted registration without a car id opens nothing.
    app.answer(kAddCarPath, R"({"flag":1,"msg":"","data":{"SafeCarID":""}})");
    // The row ticked earlier is still ticked, so this tap does register. It is the empty SafeCarID
    // that keeps the order form from opening.
    tapNext();
    EXPECT_EQ(app.topScreen()->className(), "ZQCarModelVC");
}

TEST_F(CarModelTest, FoldingDropsAChoiceNoLongerShownAndARefreshKeepsTheTickedRow)
{
    // All 8 models are present, so More folds without a request. The first refresh takes the
    // second answer and the second refresh takes models 21 to 28.
    app.answerInTurn(kSearchPath, {modelPage(1, 8, 8), modelPage(1, 8, 8), modelPage(21, 8, 8)});
    openFromCarData();
    app.tapRow({0, 7});
    // Row 7 lies past the six kept, so folding drops the tick with it.
    tapMore();
    EXPECT_EQ(rowCount(), 6);
    EXPECT_TRUE(ticked().empty());
    tapNext();
    EXPECT_EQ(app.toastTexts(), Strings{"请先选择车型"});
    app.advance(1100);

    // Refreshed, the ticked row keeps its place and the choice is its new model.
    EXPECT_TRUE(app.pullToRefresh(list()));
    app.waitForAnswers();
    app.settle();
    // Row 2 is 车型3 here. After the next refresh the same row holds 车型23, and the tick and the
    // chosen text follow the row.
    app.tapRow({0, 2});
    EXPECT_TRUE(app.pullToRefresh(list()));
    app.waitForAnswers();
    app.settle();
    EXPECT_EQ(app.requestsTo(kSearchPath).back().field("Page"), "1");
    EXPECT_EQ(ticked(), Strings{"车型23"});
    EXPECT_EQ(models.lock()->carInfor(), "车型23");
}

TEST_F(CarModelTest, NoMatchingModelOpensTheMatchFailurePageWithTheCarsValues)
{
    // An empty first page with Total 0 pushes the match-failure page instead of showing the list.
    app.answer(kSearchPath, R"({"flag":1,"msg":"","data":{"CarList":[],"Total":"0"}})");
    openFromCarData();
    auto* failure = dynamic_cast<ZQWaiteUnderWringVC*>(app.topScreen());
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->title(), "选择车型");
    EXPECT_EQ(failure->tag, 1);
    // The failure page receives the car's values, including the same coverage list.
    EXPECT_EQ(failure->values.paritiy.text(), "快速报价");
    EXPECT_EQ(failure->values.CarPlate.text(), "浙A12345");
    EXPECT_EQ(failure->values.strongInsurTime.text(), "2027-01-01");
    EXPECT_EQ(failure->values.businessTime.text(), "2027-01-02");
    EXPECT_EQ(failure->values.insuranceAry, coverages);

    app.tapBack();
    app.settle();
    EXPECT_EQ(rowCount(), 0);
    // The footer button exists only when the list has rows, so it is null here.
    EXPECT_EQ(models.lock()->moreBtn(), nullptr) << "an empty list has no footer button";
}

TEST_F(CarModelTest, AnEmptyLaterPageKeepsTheListOpen)
{
    // The empty second page arrives while Total is still 11. It adds nothing and does not open the
    // failure page.
    app.answerInTurn(kSearchPath, {modelPage(1, 8, 11), R"({"flag":1,"msg":"","data":{"CarList":[],"Total":"11"}})"});
    openFromCarData();
    tapMore();
    EXPECT_EQ(app.topScreen()->className(), "ZQCarModelVC");
    EXPECT_EQ(rowCount(), 8);
}

TEST_F(CarModelTest, TheNoModelActionHandsOnNeitherThePlateNorTheDates)
{
    openFromCarData();
    // This action hands on the name and city but leaves the plate and both dates unset.
    app.tap("没有我的车型");
    app.settle();
    auto* failure = dynamic_cast<ZQWaiteUnderWringVC*>(app.topScreen());
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->tag, 1);
    EXPECT_EQ(failure->values.name.text(), "张三");
    EXPECT_EQ(failure->values.City.text(), "11");
    EXPECT_TRUE(failure->values.CarPlate.isUnset());
    EXPECT_TRUE(failure->values.strongInsurTime.isUnset());
    EXPECT_TRUE(failure->values.businessTime.isUnset());
}

TEST_F(CarModelTest, WithNoValuesSetOnlyTheTokenPageAndModelAreSent)
{
    open(std::make_shared<ZQCarModelVC>());
    // With no values set, only Page, Token and the Signature added to each request are sent.
    EXPECT_EQ(namesOf(app.requestsTo(kSearchPath)[0]), (Strings{"Page", "Signature", "Token"}));
    app.tapRow({0, 0});
    tapNext();
    ASSERT_EQ(app.requestsTo(kAddCarPath).size(), 1U);
    // CarInfo is the only value field, taken from the ticked row.
    EXPECT_EQ(namesOf(app.requestsTo(kAddCarPath)[0]), (Strings{"CarInfo", "Signature", "Token"}));
}

} // namespace
