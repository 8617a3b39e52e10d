// The quick quote that an activity page opens, as a person uses it: every
// coverage listed under the city and the price, the first coverage taking
// its dependent covers along, options on the wheel, the city, and
// "立即报价" opening the quote list or the quote detail of the insurer the
// activity names; the failures' toasts and the pull-down.

#include "api/InsurancesText.h"
#include "api/ZQUserInfoAD.h"
#include "mall/ZQActivityFastVC.h"
#include "platform/ui/Hud.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"
#include "quote/ZQBaoXianDetailsVC.h"
#include "quote/ZQCheXianTypeCell.h"
#include "quote/ZQPriceDetailVC.h"
#include "shell/ZQNavigationController.h"
#include "tests/quote/CoverageSteps.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Service paths that the driver answers and that the tests count requests against. The catalogue
// is asked for on every open and on every pull-down, and the cities only once per screen.
constexpr const char* kCataloguePath = "safe/index";
constexpr const char* kCitiesPath = "safe/index/cities";
constexpr const char* kInsurerDetailPath = "safe/standard-price/insurance-detail";
// SetUp stores this as the user's token, and the catalogue request is expected to carry it in its
// Token field.
constexpr const char* kToken = "token-activity-7";
// The one toast shown for any price the screen refuses, whether it is empty, zero, not a number or
// below one.
constexpr const char* kEmptyPrice = "车辆总价不能为空";
// The wheel and keyboard slide time is taken from the shared coverage steps, so the frame checks
// are read after the slide has ended.
constexpr core::Millis kSlideMs = quotetest::CoverageSteps::kSlideMs;
// This wait lets a toast clear before the next step, so each later toastTexts() check sees only
// the new toast.
constexpr core::Millis kQuickQuoteToastMs = 2500;
// This is the table section that holds the coverage rows. The form section above it stays empty on
// this screen.
constexpr int kCoverages = ZQActivityFastVC::kCoverageSection;

// The first coverage, all five dependent covers, options as the service
// sends them (texts and numbers), and a last row that stays out of sight
// until the list is scrolled.
constexpr const char* kQuickQuoteCatalogue = R"({"flag":1,"msg":"","data":{"Insturances":[
  {"InsuranceID":"1","Name":"车辆损失险","Category":"1","NoEven":"1","Range":[]},
  {"InsuranceID":"2","Name":"第三者责任险","Category":"1","NoEven":"1","Range":["5万","10万","100万"]},
  {"InsuranceID":"3","Name":"玻璃险","Category":"2","NoEven":"0","Range":["国产玻璃","进口玻璃"]},
  {"InsuranceID":"4","Name":"司机座位险","Category":"1","NoEven":"0","Range":[10000,20000,50000]},
  {"InsuranceID":"5","Name":"划痕险","Category":"2","NoEven":"0","Range":[2000,5000]},
  {"InsuranceID":"6","Name":"乘客座位险","Category":"1","NoEven":"1","Range":[10000,20000]},
  {"InsuranceID":"7","Name":"自燃险","Category":"2","NoEven":"0","Range":[]},
  {"InsuranceID":"8","Name":"涉水险","Category":"2","NoEven":"0","Range":[]},
  {"InsuranceID":"9","Name":"全车盗抢险","Category":"1","NoEven":"1","Range":[]},
  {"InsuranceID":"10","Name":"指定装修","Category":"2","NoEven":"0","Range":[]},
  {"InsuranceID":"11","Name":"车上货物险","Category":"1","NoEven":"0","Range":["1万","2万"]},
  {"InsuranceID":"12","Name":"发动机损失险","Category":"1","NoEven":"0","Range":[]},
  {"InsuranceID":"13","Name":"修理期补偿险","Category":"1","NoEven":"1","Range":["100元","200元"]}
]}})";

// These are the catalogue's names in the service's order. rowNames() is compared to this whenever
// no row has been taken out.
const Strings kAllNames = {"车辆损失险", "第三者责任险", "玻璃险",      "司机座位险", "划痕险",
                           "乘客座位险", "自燃险",       "涉水险",      "全车盗抢险", "指定装修",
                           "车上货物险", "发动机损失险", "修理期补偿险"};

class ActivityQuickQuoteTest : public testing::Test {
protected:
    // The catalogue is answered by default so that every open() fills the list. Tests that need
    // another catalogue or another city answer set it before they open the screen.
    void SetUp() override
    {
        ZQUserInfoAD::defaultUserInfoAD().setUserZQToken(core::Value(kToken));
        app.answer(kCataloguePath, kQuickQuoteCatalogue);
    }

    // The screen pushed over the activity page, as the page's script
    // pushes it, with the insurer the activity names.
    void open(const std::string& insurer = {})
    {
        // The push alone leaves the catalogue and city requests outstanding, and the wait lets
        // their answers fill the table.
        push(insurer);
        app.waitForAnswers();
    }

    // A plain page is placed under a navigation controller and the quick quote is pushed onto it
    // with animation. The stack is therefore page, quick quote, then whatever "立即报价" opens.
    void push(const std::string& insurer)
    {
        // The page stays beneath the quick quote, which is why a quote that goes straight to an
        // insurer's detail leaves three screens on the stack.
        auto page = std::make_shared<ZQViewController>();
        app.show(std::make_shared<ZQNavigationController>(page));
        auto screen = std::make_shared<ZQActivityFastVC>();
        screen->setInsuranceCompanyID(insurer);
        page->navigationController()->pushViewController(screen, true);
        app.settle();
        // Only a weak reference is kept, so the navigation stack decides the screen's lifetime.
        quote_ = screen;
    }

    // The table and the controls reached through quote() exist only once push() has run.
    ZQActivityFastVC& quote() { return *quote_.lock(); }
    ui::TableView& table() { return *quote().baseTable(); }

    // Taps "立即报价"; the screen it opened once its request is answered.
    ui::ViewController* askForQuote()
    {
        // A failed tap marks the test as failed but still goes on to check which screen is on top.
        EXPECT_TRUE(app.tapBarItem("立即报价"));
        app.settle();
        // When the quick quote is still on top, the tap was refused, for example by a price toast,
        // and nullptr tells the caller that nothing opened.
        if (app.topScreen() == &quote()) {
            return nullptr;
        }
        // The opened screen waits for its own request, and the overlay animation has to end before
        // topScreen() reports it.
        app.waitForAnswers();
        app.advance(ui::kOverlayAnimationMs);
        return app.topScreen();
    }

    // Coverages are compared as the JSON text they are sent as, so key order and the presence of a
    // Range key are both checked.
    std::string sentCoverages(const core::ListPtr& coverages) { return insurancesText(core::Value(coverages)); }

    apptest::AppDriver app;
    std::weak_ptr<ZQActivityFastVC> quote_;
    // The form is rebuilt on each call through the lambda, because the table and controls only
    // exist after a screen has been pushed.
    quotetest::CoverageSteps steps{app, [this] {
                                       return quotetest::CoverageForm{table(), kCoverages, *quote().chooser(),
                                                                      *quote().cityBtn(), *quote().inputPriceTF()};
                                   }};
};

TEST_F(ActivityQuickQuoteTest, ListsEveryCoverageUnderTheCityAndThePriceWithoutASpinner)
{
    // The catalogue is answered raw here so that the spinner check below runs while the request is
    // still open.
    app.answerRaw(kCataloguePath, {200, "application/json", kQuickQuoteCatalogue, 200});
    push({});
    EXPECT_TRUE(app.spinnerTexts().empty()) << "the catalogue is asked for in the background";
    app.waitForAnswers();
    EXPECT_EQ(app.topScreen()->title(), "快速报价");
    EXPECT_EQ(table().numberOfRowsInSection(ZQActivityFastVC::kFormSection), 0);
    // The city title has a leading blank before its placeholder text.
    EXPECT_EQ(quote().cityBtn()->currentTitle(), " 请选择城市");
    EXPECT_EQ(steps.rowNames(), kAllNames) << "the list never folds";
    EXPECT_TRUE(steps.row(0).priceBtn()->isHidden()) << "车辆损失险 has no options";
    EXPECT_EQ(steps.row(1).priceBtn()->currentTitle(), " 5万");
    // The service sends 10000 as a number, and the button shows it as the text " 10000".
    EXPECT_EQ(steps.row(3).priceBtn()->currentTitle(), " 10000") << "a number from the service is shown as text";
    // A NoEven of "1" in the catalogue starts the deductible box ticked. Row 2 has "0", so its box
    // is clear.
    EXPECT_TRUE(steps.row(1).selectedBtn()->isSelected());
    EXPECT_FALSE(steps.row(2).selectedBtn()->isSelected());
    EXPECT_TRUE(steps.row(0).leftImage()->isHidden());
    EXPECT_TRUE(steps.row(0).rightImage()->isHidden());
    const auto requests = app.requestsTo(kCataloguePath);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests.front().field("Token"), kToken);
    EXPECT_EQ(app.requestsTo(kCitiesPath).size(), 1U);
}

TEST_F(ActivityQuickQuoteTest, BoxesShowOnTheFirstFiveRowsAndNeverOnTheLast)
{
    open();
    const double layoutWidth = steps.row(0).typeLB()->frame().width();
    // All 13 catalogue rows are checked. Rows 0 to 4 show the box and its label, and rows 5 to 12
    // hide them. Only the last row widens its name label, by kWiderName.
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps.row(i).selectedBtn()->isHidden(), i >= 5);
        EXPECT_EQ(steps.row(i).avoidLB()->isHidden(), i >= 5);
        EXPECT_EQ(steps.row(i).typeLB()->frame().width(),
                  i == 12 ? layoutWidth + ZQCheXianTypeCell::kWiderName : layoutWidth);
    }
}

TEST_F(ActivityQuickQuoteTest, TheFirstCoverageTakesItsFiveDependentCoversAlong)
{
    open();
    // Switching these two rows off first shows that turning row 0 back on switches its dependents
    // on again, even 玻璃险, but leaves other rows alone.
    app.tap(*steps.row(2).selecedSwith()); // 玻璃险 off by hand
    app.tap(*steps.row(3).selecedSwith()); // 司机座位险 off by hand
    // Turning row 0 off removes rows 2, 4, 6, 7 and 9: 玻璃险, 划痕险, 自燃险, 涉水险 and 指定装修. That leaves 8
    // of the 13 rows.
    app.tap(*steps.row(0).selecedSwith());
    EXPECT_EQ(steps.rowNames(), (Strings{"车辆损失险", "第三者责任险", "司机座位险", "乘客座位险", "全车盗抢险",
                                         "车上货物险", "发动机损失险", "修理期补偿险"}));
    EXPECT_FALSE(steps.row(0).selecedSwith()->isOn());
    EXPECT_FALSE(steps.row(0).selectedBtn()->isEnabled());
    EXPECT_TRUE(steps.row(0).priceBtn()->isHidden());

    app.tap(*steps.row(0).selecedSwith());
    EXPECT_EQ(steps.rowNames(), kAllNames) << "the catalogue's order again";
    // After the rows come back, indices 0, 2, 4, 6, 7 and 9 are the first coverage and its five
    // dependents, and all of them are on.
    for (int i : {0, 2, 4, 6, 7, 9}) {
        EXPECT_TRUE(steps.row(i).selecedSwith()->isOn()) << i;
    }
    // 司机座位险 was switched off by hand before, and turning the first coverage back on does not
    // change it.
    EXPECT_FALSE(steps.row(3).selecedSwith()->isOn()) << "other rows keep their switch";
    EXPECT_TRUE(steps.row(3).priceBtn()->isHidden());
}

TEST_F(ActivityQuickQuoteTest, TheQuoteSendsTheSwitchedOnCoveragesWithTheOptionsShown)
{
    open();
    // Option index 1 of ["5万","10万","100万"] is "10万", and that is what ID 2 sends.
    steps.pickOption(1, 1);                // 第三者责任险 10万
    // Clearing the box turns ID 2's NoEven from "1" to "0".
    app.tap(*steps.row(1).selectedBtn());  // and no longer without deductible
    // A switched-off row is not sent, so ID 5 is missing from the list below.
    app.tap(*steps.row(4).selecedSwith()); // 划痕险 off
    app.tap(*steps.row(5).selecedSwith()); // 乘客座位险 off and on: sent as the catalogue gave it
    app.tap(*steps.row(5).selecedSwith());
    steps.pickCity(1);
    steps.typePrice("12.5");

    // With no insurer named, the quote opens the quote list rather than an insurer's detail.
    auto* list = dynamic_cast<ZQPriceDetailVC*>(askForQuote());
    ASSERT_NE(list, nullptr) << app.describe();
    EXPECT_FALSE(list->tiaozhuantype);
    EXPECT_EQ(list->Price.text(), "12.5") << "sent as typed";
    EXPECT_EQ(list->Cate.text(), "1");
    // pickCity(1) resolves to 上海, and its ID 310100 is what the list receives.
    EXPECT_EQ(list->City.text(), "310100");
    EXPECT_EQ(list->cityName.text(), "上海");
    EXPECT_TRUE(list->hidesBottomBarWhenPushed);
    // Rows drawn have an option; the last row, out of sight, was never drawn
    // and goes without one, as do the rows without options.
    EXPECT_EQ(sentCoverages(list->insuranceAry),
              R"([{"Category":"1","InsuranceID":"1","NoEven":"1"},)"
              R"({"Category":"1","InsuranceID":"2","Range":"10万","NoEven":"0"},)"
              R"({"Category":"2","InsuranceID":"3","Range":"国产玻璃","NoEven":"0"},)"
              R"({"Category":"1","InsuranceID":"4","Range":"10000","NoEven":"0"},)"
              R"({"Category":"1","InsuranceID":"6","Range":"10000","NoEven":"1"},)"
              R"({"Category":"2","InsuranceID":"7","NoEven":"0"},)"
              R"({"Category":"2","InsuranceID":"8","NoEven":"0"},)"
              R"({"Category":"1","InsuranceID":"9","NoEven":"1"},)"
              R"({"Category":"2","InsuranceID":"10","NoEven":"0"},)"
              R"({"Category":"1","InsuranceID":"11","Range":"1万","NoEven":"0"},)"
              R"({"Category":"1","InsuranceID":"12","NoEven":"0"},)"
              R"({"Category":"1","InsuranceID":"13","NoEven":"1"}])");
}

TEST_F(ActivityQuickQuoteTest, AHundredWanPickDropsTheBlankWhileItIsTheLastPick)
{
    open();
    // A switch redraws every row.
    const auto redraw = [this] {
        app.tap(*steps.row(5).selecedSwith());
        app.tap(*steps.row(5).selecedSwith());
    };
    // Option index 2 of row 1 is "100万", and its title is shown without the usual leading blank.
    steps.pickOption(1, 2);
    EXPECT_EQ(steps.row(1).priceBtn()->currentTitle(), "100万");
    // After a redraw, other rows lose the blank too, so row 3 shows "10000". The blank stays off
    // every row while 100万 is the last pick.
    redraw();
    EXPECT_EQ(steps.row(3).priceBtn()->currentTitle(), "10000");
    EXPECT_EQ(steps.row(1).priceBtn()->currentTitle(), "100万");

    // A later pick of row 3's third option, 50000, gets the blank back. A redraw then restores "
    // 100万" on row 1.
    steps.pickOption(3, 2);
    EXPECT_EQ(steps.row(3).priceBtn()->currentTitle(), " 50000");
    redraw();
    EXPECT_EQ(steps.row(1).priceBtn()->currentTitle(), " 100万");
}

TEST_F(ActivityQuickQuoteTest, TheWheelRisesFromTheBottomAndGoesBackDown)
{
    open();
    const double bottom = quote().view()->frame().height();
    auto& toolbar = *quote().chooser()->toolBar();
    app.tap(*steps.row(1).priceBtn());
    app.advance(kSlideMs);
    // The toolbar sits 219 above the bottom and the wheel 175 above it, so the toolbar is 44 high.
    // The wheel's 3 rows are 第三者责任险's three options.
    EXPECT_EQ(toolbar.frame().y(), bottom - 219);
    EXPECT_EQ(steps.wheel().frame().y(), bottom - 175);
    EXPECT_EQ(steps.wheel().frame().height(), 205);
    EXPECT_EQ(steps.wheel().numberOfRowsInComponent(0), 3);

    app.tap(*quote().inputPriceTF());
    app.advance(kSlideMs);
    // Focusing the price field lowers both: the toolbar drops to the bottom and the wheel to 44
    // below it, shrinking from 205 to 190.
    EXPECT_EQ(toolbar.frame().y(), bottom) << "typing the price lowers the wheel";
    EXPECT_EQ(steps.wheel().frame().y(), bottom + 44);
    EXPECT_EQ(steps.wheel().frame().height(), 190);
    EXPECT_EQ(quote().inputPriceTF()->traits().keyboardType, ui::KeyboardType::NumbersAndPunctuation);
    EXPECT_EQ(quote().inputPriceTF()->traits().returnKeyType, ui::ReturnKeyType::Done);
    app.pressReturn();
    app.advance(kSlideMs);
    EXPECT_FALSE(app.keyboardShown());
}

TEST_F(ActivityQuickQuoteTest, PricesBelowOneToastAndOpenNothing)
{
    open();
    // Empty, zero, non-numeric and 0.9 are all refused with the same toast. askForQuote()
    // returning nullptr confirms the quick quote stayed on top.
    for (const char* price : {"", "0", "abc", "0.9"}) {
        SCOPED_TRACE(price);
        steps.typePrice(price);
        EXPECT_EQ(askForQuote(), nullptr);
        EXPECT_EQ(app.toastTexts(), Strings{kEmptyPrice});
        app.advance(kQuickQuoteToastMs);
    }
}

TEST_F(ActivityQuickQuoteTest, AnInsurerNamedByTheActivityGetsTheQuoteStraightAway)
{
    // When the activity names an insurer ("12"), the quote goes straight to that insurer's detail.
    open("12");
    steps.pickOption(1, 1);
    steps.pickCity(0);
    steps.typePrice("20");

    auto* detail = dynamic_cast<ZQBaoXianDetailsVC*>(askForQuote());
    ASSERT_NE(detail, nullptr) << app.describe();
    // The stack is the plain page, the quick quote and the detail, with no quote list in between.
    EXPECT_EQ(app.stack().size(), 3U) << "no quote list between";
    EXPECT_EQ(detail->InsuranceCompanyID.text(), "12");
    EXPECT_FALSE(detail->tiaozhuantype);
    EXPECT_EQ(detail->Price.text(), "20");
    // pickCity(0) resolves to 杭州, so 330100 is both shown and sent.
    EXPECT_EQ(detail->City.text(), "330100");
    EXPECT_EQ(detail->cityName.text(), "杭州");
    ASSERT_TRUE(detail->insuranceAry);
    // All 13 catalogue coverages reach the detail, including the last row that was never drawn.
    ASSERT_EQ(detail->insuranceAry->size(), 13U);
    for (const auto& coverage : detail->insuranceAry->items()) {
        EXPECT_TRUE(coverage.isDictionary()) << "the coverages go as dictionaries";
    }
    const auto sent = app.requestsTo(kInsurerDetailPath);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front().field("InsuranceCompanyID"), "12");
    EXPECT_EQ(sent.front().field("City"), "330100");
    const std::string coverages = sent.front().field("Insurances").value_or("");
    // ID 2 keeps NoEven "1" because its box was left ticked, and it carries the picked "10万".
    EXPECT_NE(coverages.find(R"({"Category":"1","InsuranceID":"2","Range":"10万","NoEven":"1"})"), std::string::npos)
        << coverages;
}

TEST_F(ActivityQuickQuoteTest, TheCityWheelWithoutACatalogueOnlySetsTheCity)
{
    // A catalogue with flag 0 shows its msg as a toast and leaves the coverage section empty.
    app.answer(kCataloguePath, R"({"flag":0,"msg":"险种加载失败","data":null})");
    open();
    EXPECT_EQ(app.toastTexts(), Strings{"险种加载失败"});
    app.advance(kQuickQuoteToastMs);
    EXPECT_EQ(table().numberOfRowsInSection(kCoverages), 0);

    // With no coverages, the city wheel still sets the title and cityName, and it closes after the
    // pick.
    steps.pickCity(3);
    EXPECT_EQ(quote().cityBtn()->currentTitle(), " 宁波");
    EXPECT_EQ(quote().cityName(), "宁波");
    EXPECT_EQ(table().numberOfRowsInSection(kCoverages), 0);
    EXPECT_TRUE(steps.wheel().isHidden());

    app.answer(kCataloguePath, kQuickQuoteCatalogue);
    // A pull-down with a good catalogue fills the rows and keeps the city that was picked before.
    ASSERT_TRUE(app.pullToRefresh(table()));
    app.waitForAnswers();
    EXPECT_EQ(steps.rowNames(), kAllNames);
    EXPECT_EQ(quote().cityBtn()->currentTitle(), " 宁波");
}

TEST_F(ActivityQuickQuoteTest, CatalogueFailuresToastAndKeepTheRows)
{
    open();
    auto failures = quotetest::catalogueFailures(kCataloguePath);
    // A successful catalogue with no rows is added to the shared failure cases. It shows no toast,
    // and the rows already shown stay.
    failures.push_back(
        {"no rows",
         [](apptest::AppDriver& a) { a.answer(kCataloguePath, R"({"flag":1,"msg":"","data":{"Insturances":[]}})"); },
         true, std::nullopt});
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        quotetest::pullDownInto(app, table(), failure);
        EXPECT_EQ(app.toastTexts(), failure.toast ? Strings{*failure.toast} : Strings{});
        EXPECT_EQ(steps.rowNames(), kAllNames);
        app.advance(kQuickQuoteToastMs);
    }
    // After a catalogue that came without rows the first coverage still
    // brings back the rows it took out.
    app.tap(*steps.row(0).selecedSwith());
    app.tap(*steps.row(0).selecedSwith());
    EXPECT_EQ(steps.rowNames(), kAllNames);
}

TEST_F(ActivityQuickQuoteTest, WithoutCitiesTheQuoteNamesNoCity)
{
    // A failed city list shows its msg as a toast, and the city wheel then has nothing to pick.
    app.answer(kCitiesPath, R"({"flag":0,"msg":"城市列表暂不可用","data":null})");
    open();
    EXPECT_EQ(app.toastTexts(), Strings{"城市列表暂不可用"});
    app.advance(kQuickQuoteToastMs);

    app.tap(*quote().cityBtn());
    app.advance(kSlideMs);
    // Finishing an empty wheel keeps the placeholder, and the quote list later gets City and
    // cityName unset.
    ASSERT_TRUE(app.tapToolbarItem("完成"));
    EXPECT_EQ(quote().cityBtn()->currentTitle(), " 请选择城市") << "the wheel had no city";

    steps.typePrice("9");
    auto* list = dynamic_cast<ZQPriceDetailVC*>(askForQuote());
    ASSERT_NE(list, nullptr) << app.describe();
    EXPECT_TRUE(list->City.isUnset());
    EXPECT_TRUE(list->cityName.isUnset());
}

TEST_F(ActivityQuickQuoteTest, ElementsOfTheCitiesThatAreNoCitiesOfferNoBlankCity)
{
    const std::string hangzhou = R"({"CityID":"330100","CityName":"杭州"})";
    const std::string shanghai = R"({"CityID":"310100","CityName":"上海"})";
    // These elements are not cities: a number, a string, null, an array, an empty object and an
    // object without a CityID. Only 杭州 and 上海 are offered, whether the strays come before or
    // between them.
    const std::string strays = R"(7,"宁波",null,[{"CityID":"320100","CityName":"南京"}],{},{"CityName":"苏州"})";
    for (const std::string& cities :
         {hangzhou + "," + strays + "," + shanghai, strays + "," + hangzhou + "," + shanghai}) {
        SCOPED_TRACE(cities);
        app.answer(kCitiesPath, R"({"flag":1,"msg":"","data":{"Cities":[)" + cities + "]}}");
        open();
        EXPECT_EQ(steps.cityChoices(), (Strings{"杭州", "上海"}));
        // Wheel index 1 is 上海 in both orders, since the strays take no slot on the wheel.
        steps.finishWheel(1);
        EXPECT_EQ(quote().cityBtn()->currentTitle(), " 上海");

        steps.typePrice("20");
        auto* list = dynamic_cast<ZQPriceDetailVC*>(askForQuote());
        ASSERT_NE(list, nullptr) << app.describe();
        EXPECT_EQ(list->City.text(), "310100");
        EXPECT_EQ(list->cityName.text(), "上海");
    }
}

TEST_F(ActivityQuickQuoteTest, ThePullDownReturnsTheListToTheServicesState)
{
    open();
    steps.pickOption(1, 1);
    // The option pick and the switched-off first coverage are both undone by the pull-down, which
    // shows the catalogue as the service gives it.
    app.tap(*steps.row(0).selecedSwith());
    ASSERT_TRUE(app.pullToRefresh(table()));
    app.waitForAnswers();
    EXPECT_EQ(steps.rowNames(), kAllNames);
    EXPECT_TRUE(steps.row(0).selecedSwith()->isOn());
    EXPECT_EQ(steps.row(1).priceBtn()->currentTitle(), " 5万");
    // The pull-down asks for the catalogue a second time but does not ask for the cities again.
    EXPECT_EQ(app.requestsTo(kCataloguePath).size(), 2U);
    EXPECT_EQ(app.requestsTo(kCitiesPath).size(), 1U) << "the cities are asked for once";
}

} // namespace
