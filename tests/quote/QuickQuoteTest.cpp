// The quick quote as a person uses it on the first tab: coverages switched
// and their options picked on the wheel, the city and the price, the quote
// that opens the quote list, the failures' toasts, the pull-down, and the
// keyboard lifting the form.

#include "api/InsurancesText.h"
#include "api/ZQUserInfoAD.h"
#include "platform/ui/Hud.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"
#include "quote/ZQCheXianFastVC.h"
#include "quote/ZQCheXianTypeCell.h"
#include "quote/ZQNav0ViewController.h"
#include "quote/ZQPriceDetailVC.h"
#include "tests/quote/CoverageSteps.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Path the catalogue answer is registered on in SetUp; the pull-down test counts the requests made
// to it.
constexpr const char* kCataloguePath = "safe/index";
constexpr const char* kCitiesPath = "safe/index/cities";
// Every price that opens no list gets this one toast, whether the field is empty, zero, not a
// number ("abc") or below one ("0.9").
constexpr const char* kEmptyPrice = "车辆总价不能为空";
// Taken from CoverageSteps so the waits written here match the slide those steps already wait for.
constexpr core::Millis kSlideMs = quotetest::CoverageSteps::kSlideMs;
// Waited after each expected toast so that the next case or check sees only its own toast in
// toastTexts().
constexpr core::Millis kToastMs = 2500;

// A small catalogue: the first coverage, two dependent covers, options as
// the service sends them (texts and numbers).
constexpr const char* kCatalogue = R"({"flag":1,"msg":"","data":{"Insturances":[
  {"InsuranceID":"1","Name":"车辆损失险","Category":"1","NoEven":"1","Range":[]},
  {"InsuranceID":"2","Name":"第三者责任险","Category":"1","NoEven":"1","Range":["5万","10万","50万","100万"]},
  {"InsuranceID":"3","Name":"玻璃险","Category":"2","NoEven":"0","Range":["国产玻璃","进口玻璃"]},
  {"InsuranceID":"4","Name":"司机座位险","Category":"1","NoEven":"0","Range":[10000,20000,50000]},
  {"InsuranceID":"5","Name":"划痕险","Category":"2","NoEven":"0","Range":[2000,5000]},
  {"InsuranceID":"6","Name":"乘客座位险","Category":"1","NoEven":"1","Range":[10000,20000]}
]}})";

// The catalogue with six more covers of no options: unfolded, the list
// runs well past the screen.
std::string longCatalogue()
{
    // Each added cover starts with a comma so it can follow the last object already in the array;
    // ids 7 to 12 give six covers.
    std::string covers;
    for (int id = 7; id <= 12; ++id) {
        covers += R"(,{"InsuranceID":")" + std::to_string(id) + R"(","Name":"附加险)" + std::to_string(id) +
                  R"(","Category":"2","NoEven":"0","Range":[]})";
    }
    std::string text = kCatalogue;
    // The last ']' in kCatalogue closes the Insturances array, because every Range array closes
    // earlier, so the covers land after 乘客座位险: 6 + 6 = 12 rows, as the fold test asserts once
    // unfolded.
    text.insert(text.rfind(']'), covers);
    return text;
}

// Each test starts from a logged-in app whose first tab shows the quick quote built from
// kCatalogue.
class QuickQuoteTest : public testing::Test {
protected:
    // A member who is not an agent, on a phone that has used the app before.
    void SetUp() override
    {
        // The answer must be registered before startLoggedIn, because the catalogue request is
        // already recorded once the app has started.
        app.answer(kCataloguePath, kCatalogue);
        app.startLoggedIn();
    }

    // Fetched through the first tab on each call rather than held, so tests that restart the app
    // reach whatever screen the tab holds then.
    ZQCheXianFastVC& quote() { return *app.firstTab().quotedPricesVC(); }
    ui::TableView& table() { return *quote().baseTable(); }

    // The more button under the list, scrolled into view.
    ui::Button& moreButton()
    {
        // Scrolls to the bottom first so the button is on screen for the tap; the button is looked
        // up only after the scroll.
        table().setContentOffset(table().maximumOffset());
        return *quote().chooser()->moreBtn();
    }

    // Checking for "收起" proves that the tap unfolded the list rather than folded it. An ASSERT
    // inside this helper returns only from the helper, so the calling test goes on.
    void unfold()
    {
        app.tap(moreButton());
        ASSERT_EQ(moreButton().currentTitle(), "收起");
    }

    // Taps the quote button; the quote list it opened, or null.
    ZQPriceDetailVC* askForQuote()
    {
        // settle lets any push finish. The cast is null when the top screen is not a quote list,
        // for example when a toast refused the price.
        app.tap(*quote().quotedPriceBtn());
        app.settle();
        auto* list = dynamic_cast<ZQPriceDetailVC*>(app.topScreen());
        if (list) {
            // The list asks for its quote at once.
            app.waitForAnswers();
            app.advance(ui::kOverlayAnimationMs);
        }
        return list;
    }

    apptest::AppSession app;
    // The lambda builds the CoverageForm anew for each step, so every step works on the screen's
    // current table, chooser, city button and price field.
    quotetest::CoverageSteps steps{
        app, [this] {
            return quotetest::CoverageForm{table(), 0, *quote().chooser(), *quote().cityBtn(), *quote().inputPriceTF()};
        }};
};

TEST_F(QuickQuoteTest, OpensFoldedToTwoRowsUnderTheCarouselAndTheForm)
{
    // The carousel's request is checked below through its Position field.
    EXPECT_EQ(app.topScreen()->title(), "途沃车险");
    EXPECT_EQ(steps.rowNames(), (Strings{"车辆损失险", "第三者责任险"}));
    EXPECT_EQ(moreButton().currentTitle(), "更多险种");
    EXPECT_EQ(steps.row(0).priceBtn()->isHidden(), true) << "车辆损失险 has no options";
    // Option titles carry a leading blank, as in " 5万".
    EXPECT_EQ(steps.row(1).priceBtn()->currentTitle(), " 5万");
    EXPECT_TRUE(steps.row(1).selectedBtn()->isSelected());
    EXPECT_EQ(app.requestsTo(kCataloguePath).front().field("Token"), apptest::AppSession::kToken);
    EXPECT_EQ(app.requestsTo("safe/safe-ad/list").front().field("Position"), "banner");

    // Unfolding shows all six covers in catalogue order.
    unfold();
    EXPECT_EQ(steps.rowNames(),
              (Strings{"车辆损失险", "第三者责任险", "玻璃险", "司机座位险", "划痕险", "乘客座位险"}));
    // Range values that the service sends as numbers (10000) show as text with the same leading
    // blank.
    EXPECT_EQ(steps.row(3).priceBtn()->currentTitle(), " 10000") << "a number from the service is shown as text";
    EXPECT_FALSE(steps.row(4).selectedBtn()->isHidden());
    // The fifth row shows its box while the sixth row hides it.
    EXPECT_TRUE(steps.row(5).selectedBtn()->isHidden()) << "the sixth row has no box";
}

TEST_F(QuickQuoteTest, TheQuoteSendsTheChosenCoveragesToTheQuoteList)
{
    // Index 2 of ["5万","10万","50万","100万"] gives 50万.
    steps.pickOption(1, 2); // 第三者责任险 50万
    // Tapping the box of 第三者责任险 turns its NoEven from the catalogue's "1" to "0" in the list that
    // is sent.
    app.tap(*steps.row(1).selectedBtn());
    unfold();
    // Switching 司机座位险 off leaves InsuranceID 4 out of the expected list.
    app.tap(*steps.row(3).selecedSwith()); // 司机座位险 off
    steps.pickOption(2, 1);                // 玻璃险 进口玻璃
    steps.typePrice("12.5");

    auto* list = askForQuote();
    ASSERT_NE(list, nullptr) << app.describe();
    EXPECT_EQ(list->title(), "快速报价");
    EXPECT_FALSE(list->tiaozhuantype);
    EXPECT_EQ(list->Price.text(), "12.5");
    EXPECT_EQ(list->Cate.text(), "1");
    EXPECT_TRUE(list->hidesBottomBarWhenPushed);
    // Covers left unchanged go with their first option as text (5 → "2000", 6 → "10000"). 车辆损失险
    // has an empty Range, so its object carries no Range key at all.
    EXPECT_EQ(insurancesText(core::Value(list->insuranceAry)),
              R"([{"Category":"1","InsuranceID":"1","NoEven":"1"},)"
              R"({"Category":"1","InsuranceID":"2","Range":"50万","NoEven":"0"},)"
              R"({"Category":"2","InsuranceID":"3","Range":"进口玻璃","NoEven":"0"},)"
              R"({"Category":"2","InsuranceID":"5","Range":"2000","NoEven":"0"},)"
              R"({"Category":"1","InsuranceID":"6","Range":"10000","NoEven":"1"}])");
}

TEST_F(QuickQuoteTest, TheFirstCoverageTakesItsDependentCoversAlong)
{
    unfold();
    // 玻璃险 is switched off before the first coverage goes off, to show that its manual state is not
    // kept.
    app.tap(*steps.row(2).selecedSwith()); // 玻璃险 off by hand
    // The switch of 车辆损失险 takes along the two Category "2" covers, 玻璃险 and 划痕险, leaving four rows.
    app.tap(*steps.row(0).selecedSwith());
    EXPECT_EQ(steps.rowNames(), (Strings{"车辆损失险", "第三者责任险", "司机座位险", "乘客座位险"}));
    EXPECT_FALSE(steps.row(0).selecedSwith()->isOn());
    EXPECT_TRUE(steps.row(0).selectedBtn()->isHidden() || !steps.row(0).selectedBtn()->isEnabled());

    // Switching it back on restores all six rows, and 玻璃险 is on even though it was switched off by
    // hand before.
    app.tap(*steps.row(0).selecedSwith());
    EXPECT_EQ(steps.rowNames(),
              (Strings{"车辆损失险", "第三者责任险", "玻璃险", "司机座位险", "划痕险", "乘客座位险"}));
    EXPECT_TRUE(steps.row(2).selecedSwith()->isOn()) << "a dependent cover comes back switched on";
}

TEST_F(QuickQuoteTest, WithTheFirstCoverageOffTheQuoteLeavesItAndItsDependentCoversOut)
{
    unfold();
    // With 车辆损失险 off, the four remaining covers are the only ones that can be sent.
    app.tap(*steps.row(0).selecedSwith());
    steps.typePrice("9");
    auto* list = askForQuote();
    ASSERT_NE(list, nullptr) << app.describe();
    // The quote list's own request leaves out id 1 and both Category "2" covers. Each cover sent
    // keeps its first option, and id 2 keeps NoEven "1" because its box was not touched here.
    EXPECT_EQ(app.requestsTo("safe/standard-price/insurance-quote").back().field("Insurances"),
              R"([{"Category":"1","InsuranceID":"2","Range":"5万","NoEven":"1"},)"
              R"({"Category":"1","InsuranceID":"4","Range":"10000","NoEven":"0"},)"
              R"({"Category":"1","InsuranceID":"6","Range":"10000","NoEven":"1"}])");
}

TEST_F(QuickQuoteTest, OnlyTheLastRowLosesItsBoxAndWidensItsNameWhateverCellDrawsIt)
{
    // Row 0 still has its box, so its label width is the layout width that every row but the last
    // is measured against.
    const double layoutWidth = steps.row(0).typeLB()->frame().width();
    unfold();
    EXPECT_TRUE(steps.row(5).selectedBtn()->isHidden());
    EXPECT_EQ(steps.row(5).typeLB()->frame().width(), layoutWidth + ZQCheXianTypeCell::kWiderName);

    // Four rows: 乘客座位险 is the last one; then six again, and the cells
    // drawn for the last rows draw the rows before them.
    app.tap(*steps.row(0).selecedSwith());
    // After the fold to four rows, 乘客座位险 moves to index 3 and becomes the last row, so it alone
    // hides its box while index 2 shows one.
    ASSERT_EQ(steps.rowNames(), (Strings{"车辆损失险", "第三者责任险", "司机座位险", "乘客座位险"}));
    EXPECT_FALSE(steps.row(2).selectedBtn()->isHidden());
    EXPECT_TRUE(steps.row(3).selectedBtn()->isHidden());
    // Back to six rows, the rows before the last are drawn again, possibly in cells that last drew
    // a last row. Each of the first five must show its box and the narrow label again.
    app.tap(*steps.row(0).selecedSwith());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(steps.row(i).selectedBtn()->isHidden());
        EXPECT_EQ(steps.row(i).typeLB()->frame().width(), layoutWidth);
    }
}

TEST_F(QuickQuoteTest, TheWheelStoresTheOptionInTheRowThatOpenedIt)
{
    unfold();
    // The wheel opened for 玻璃险; meanwhile the first coverage goes off and
    // takes 玻璃险 out of the list.
    app.tap(*steps.row(2).priceBtn());
    // Waits for the wheel to slide up before turning it.
    app.advance(kSlideMs);
    // Turns the first component to index 1, which is 进口玻璃.
    ASSERT_TRUE(app.turnWheel(steps.wheel(), 0, 1));
    // 车辆损失险 goes off while the wheel is still up, which removes 玻璃险 from under it.
    app.tap(*steps.row(0).selecedSwith());
    ASSERT_TRUE(app.tapToolbarItem("完成"));
    app.advance(kSlideMs);
    // The four rows remain after "完成", and the option is not written into whichever row now sits
    // at index 2.
    EXPECT_EQ(steps.rowNames(), (Strings{"车辆损失险", "第三者责任险", "司机座位险", "乘客座位险"}));
    EXPECT_EQ(steps.row(1).priceBtn()->currentTitle(), " 5万") << "the row now in its place keeps its option";

    // Turning the first coverage back on brings 玻璃险 back at index 2 with the option the wheel
    // picked for it.
    app.tap(*steps.row(0).selecedSwith());
    EXPECT_EQ(steps.row(2).priceBtn()->currentTitle(), " 进口玻璃");
}

TEST_F(QuickQuoteTest, TickingAnotherBoxWhileTheWheelIsOpenStillStoresTheOptionInItsRow)
{
    unfold();
    // Opens the wheel for 司机座位险, whose options are 10000, 20000 and 50000.
    app.tap(*steps.row(3).priceBtn());
    app.advance(kSlideMs);
    // Index 2 gives 50000.
    ASSERT_TRUE(app.turnWheel(steps.wheel(), 0, 2));
    // A box in another row is tapped while the wheel is up; the option still goes to row 3, and
    // row 0's box ends up unselected.
    app.tap(*steps.row(0).selectedBtn());
    ASSERT_TRUE(app.tapToolbarItem("完成"));
    app.advance(kSlideMs);
    EXPECT_EQ(steps.row(3).priceBtn()->currentTitle(), " 50000");
    EXPECT_FALSE(steps.row(0).selectedBtn()->isSelected());
}

TEST_F(QuickQuoteTest, AHundredWanPickDropsTheBlankFromEveryOptionTitle)
{
    // Picks index 3, 100万, for 第三者责任险.
    steps.pickOption(1, 3);
    // After this pick the option titles carry no leading blank: this row shows "100万", and 司机座位险
    // shows "10000" once the list is unfolded.
    EXPECT_EQ(steps.row(1).priceBtn()->currentTitle(), "100万");
    unfold();
    EXPECT_EQ(steps.row(3).priceBtn()->currentTitle(), "10000");
}

TEST_F(QuickQuoteTest, PricesBelowOneToastAndOpenNothing)
{
    struct Case {
        const char* price;
        bool opens;
    };
    // Texts that are not numbers count as prices below one. "12万" still opens the list and is sent
    // exactly as typed.
    const Case cases[] = {{"", false}, {"0", false}, {"abc", false}, {"0.9", false}, {"12.5", true}, {"12万", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        // The price is typed anew in each pass, so every case starts from its own text.
        steps.typePrice(c.price);
        auto* list = askForQuote();
        if (!c.opens) {
            EXPECT_EQ(list, nullptr);
            EXPECT_EQ(app.toastTexts(), Strings{kEmptyPrice});
            // Lets the toast go before the next case, so toastTexts() holds only that case's
            // toast.
            app.advance(kToastMs);
            continue;
        }
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Price.text(), c.price) << "sent as typed";
        // Going back to the quick quote keeps each case's askForQuote working from the same
        // screen.
        app.tapBack();
        app.settle();
    }
}

TEST_F(QuickQuoteTest, ThePickedCityGoesWithTheQuote)
{
    steps.typePrice("20");
    auto* list = askForQuote();
    ASSERT_NE(list, nullptr);
    // Before a city is picked, the button's title names no city, so City and cityName stay unset
    // on the list.
    EXPECT_TRUE(list->City.isUnset()) << "the button's first title names no city";
    EXPECT_TRUE(list->cityName.isUnset());
    app.tapBack();
    app.settle();

    // The second city offered is 上海; the list then carries both its id and its name.
    steps.pickCity(1);
    EXPECT_EQ(quote().cityBtn()->currentTitle(), " 上海");
    EXPECT_EQ(quote().cityName(), "上海");
    list = askForQuote();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->City.text(), "310100");
    EXPECT_EQ(list->cityName.text(), "上海");
}

TEST_F(QuickQuoteTest, ElementsOfTheCitiesThatAreNoCitiesOfferNoBlankCity)
{
    // No objects, an empty one, and cities without their id among the two cities.
    app.answer(kCitiesPath, R"({"flag":1,"msg":"","data":{"Cities":[7,{},{"CityID":"330100","CityName":"杭州"},)"
                            R"({"CityName":"苏州"},null,"宁波",{"CityID":" ","CityName":"南京"},)"
                            R"({"CityID":"310100","CityName":"上海"},{"Unknown":"1"}]}})");
    app.restart();
    // Non-objects, null, an empty object, objects without CityID, a blank CityID and an object
    // with only an unknown key all drop out, leaving 杭州 and 上海 in that order.
    EXPECT_EQ(steps.cityChoices(), (Strings{"杭州", "上海"}));
    // Index 1 among the remaining choices is 上海, whose id 310100 then goes with the quote.
    steps.finishWheel(1);
    EXPECT_EQ(quote().cityBtn()->currentTitle(), " 上海");

    steps.typePrice("20");
    auto* list = askForQuote();
    ASSERT_NE(list, nullptr) << app.describe();
    EXPECT_EQ(list->City.text(), "310100");
    EXPECT_EQ(list->cityName.text(), "上海");
}

TEST_F(QuickQuoteTest, WithoutCitiesTheWheelIsEmptyAndDoneOnlyLowersIt)
{
    // flag 0 makes the msg text the toast.
    app.answer(kCitiesPath, R"({"flag":0,"msg":"城市列表暂不可用","data":null})");
    app.restart();
    EXPECT_EQ(app.toastTexts(), Strings{"城市列表暂不可用"});
    app.advance(kToastMs);

    app.tap(*quote().cityBtn());
    app.advance(kSlideMs);
    // With no cities the wheel has no rows, and "完成" leaves the placeholder title unchanged.
    EXPECT_EQ(steps.wheel().numberOfRowsInComponent(0), 0);
    ASSERT_TRUE(app.tapToolbarItem("完成"));
    app.advance(kSlideMs);
    EXPECT_EQ(quote().cityBtn()->currentTitle(), " 请选择城市");
    EXPECT_TRUE(steps.wheel().isHidden());
}

TEST_F(QuickQuoteTest, CatalogueFailuresToastAndKeepTheRows)
{
    // Each failure case supplies its own answer on the catalogue path and the toast it should
    // raise. The answer comes through a pull-down on the already loaded list.
    for (const auto& failure : quotetest::catalogueFailures(kCataloguePath)) {
        SCOPED_TRACE(failure.what);
        quotetest::pullDownInto(app, table(), failure);
        EXPECT_EQ(app.toastTexts(), Strings{*failure.toast});
        // No spinner is left after the failure.
        EXPECT_TRUE(app.spinnerTexts().empty());
        // The folded rows from the first answer stay in place.
        EXPECT_EQ(steps.rowNames(), (Strings{"车辆损失险", "第三者责任险"}));
        app.advance(kToastMs);
    }
}

TEST_F(QuickQuoteTest, ThePullDownReturnsTheListToTheServicesState)
{
    // Changes an option, unfolds the list and switches the first coverage off, so that the
    // pull-down has state to reset.
    steps.pickOption(1, 2);
    unfold();
    app.tap(*steps.row(0).selecedSwith());
    ASSERT_TRUE(app.pullToRefresh(table()));
    app.waitForAnswers();
    app.advance(ui::kOverlayAnimationMs);
    // After the pull-down, the six rows are shown with the first coverage back on and 第三者责任险 back
    // at its first option. The fold state is the only thing kept.
    EXPECT_EQ(steps.rowNames(), (Strings{"车辆损失险", "第三者责任险", "玻璃险", "司机座位险", "划痕险", "乘客座位险"}))
        << "the list stays unfolded";
    EXPECT_TRUE(steps.row(0).selecedSwith()->isOn());
    EXPECT_EQ(steps.row(1).priceBtn()->currentTitle(), " 5万");
    // Two catalogue requests: one at start and one from the pull-down.
    EXPECT_EQ(app.requestsTo(kCataloguePath).size(), 2U);
}

TEST_F(QuickQuoteTest, FoldingTheListScrolledToItsEndShowsTheTwoRowsAgain)
{
    // The longer answer arrives through a pull-down, so the test starts with the 12-row list once
    // it is unfolded.
    app.answer(kCataloguePath, longCatalogue());
    ASSERT_TRUE(app.pullToRefresh(table()));
    app.waitForAnswers();
    app.advance(ui::kOverlayAnimationMs);
    unfold();
    ASSERT_EQ(steps.rowNames().size(), 12U);
    // The finger pushes the unfolded list up to its end.
    const double toEnd = table().maximumOffset().y - table().contentOffset().y;
    ASSERT_TRUE(app.dragAndHold(table(), 0, -(toEnd + 100)));
    app.letGo(table());
    // Waits for the bounce back before tapping "收起".
    app.advance(ui::kScrollAnimationMs);
    app.tap(*quote().chooser()->moreBtn());

    // After folding, the offset must lie within the new, shorter content. The described screen
    // must show the two rows and "更多险种", and must not show 玻璃险.
    EXPECT_LE(table().contentOffset().y, table().maximumOffset().y);
    const std::string shown = app.describe();
    for (const char* line : {"Label \"车辆损失险\"", "Label \"第三者责任险\"", "Button \"更多险种\""}) {
        EXPECT_NE(shown.find(line), std::string::npos) << line << " is not on screen:\n" << shown;
    }
    EXPECT_EQ(shown.find("玻璃险"), std::string::npos) << shown;
}

TEST_F(QuickQuoteTest, TypingThePriceLiftsTheFormAndReturnPutsItBack)
{
    // The wheel is opened first, so the test can check that starting to type lowers it.
    app.tap(*steps.row(1).priceBtn());
    app.advance(kSlideMs);
    app.tap(*quote().inputPriceTF());
    app.advance(kSlideMs);
    // While typing, the whole view is moved up by kKeyboardLift.
    EXPECT_EQ(quote().view()->frame().y(), -ZQCheXianFastVC::kKeyboardLift);
    EXPECT_TRUE(steps.wheel().isHidden()) << "the wheel goes down when typing starts";
    EXPECT_EQ(quote().inputPriceTF()->traits().keyboardType, ui::KeyboardType::NumbersAndPunctuation);
    app.typeText("15");
    // Return ends typing: the view is back at 0 and the keyboard is hidden.
    app.pressReturn();
    app.advance(kSlideMs);
    EXPECT_EQ(quote().view()->frame().y(), 0);
    EXPECT_FALSE(app.keyboardShown());
}

TEST_F(QuickQuoteTest, TheWorkbenchButtonOpensTheWorkbenchForAMemberAndTheLoginForAGuest)
{
    // A separate quick quote screen, opened on its own, so that its bar item can be tapped.
    auto screen = std::make_shared<ZQCheXianFastVC>();
    app.open(screen);
    app.waitForAnswers();
    app.advance(ui::kOverlayAnimationMs);
    // Called on the opened screen before its "工作台" bar item is looked for.
    screen->siteNavigation();
    ASSERT_TRUE(app.tapBarItem("工作台"));
    app.settle();
    app.waitForAnswers();
    // A member gets ZQCheXianJQVC pushed, with the bottom bar hidden.
    EXPECT_EQ(app.stack().back(), "ZQCheXianJQVC");
    EXPECT_TRUE(app.topScreen()->hidesBottomBarWhenPushed);

    app.tapBack();
    app.settle();
    // Clearing the token and UID turns the session into a guest one, so the same bar item now
    // presents ZQLoginVC.
    ZQUserInfoAD::clearTokenAndUID();
    ASSERT_TRUE(app.tapBarItem("工作台"));
    app.settle();
    ASSERT_NE(app.presented(), nullptr);
    EXPECT_EQ(app.topScreen()->className(), "ZQLoginVC");
}

} // namespace
