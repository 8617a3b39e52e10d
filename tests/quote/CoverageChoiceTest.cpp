// The choice of coverages over a catalogue, without its screen: which rows
// show, the first row's dependent covers, options and boxes, and the
// `Insurances` text a quote sends for a choice, in each host's policy.

#include "api/InsurancesText.h"
#include "api/endpoints/ZQFastedHttp.h"
#include "platform/core/Json.h"
#include "quote/ZQCoverageChoice.h"
#include "quote/ZQCoverageChooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Policy = ZQCoverageChooserPolicy;

// A catalogue as the service sends it: the first coverage, three of the
// five dependent covers among others, numbers among the options.
constexpr const char* kChoiceCatalogue = R"({"Insturances":[
  {"InsuranceID":"1","Name":"车辆损失险","Category":"1","NoEven":"1","Range":[]},
  {"InsuranceID":"2","Name":"第三者责任险","Category":"1","NoEven":"1","Range":["5万","10万","20万","50万","100万"]},
  {"InsuranceID":"3","Name":"玻璃险","Category":"2","NoEven":"0","Range":["国产","进口"]},
  {"InsuranceID":"4","Name":"司机座位险","Category":"1","NoEven":"0","Range":[10000,20000,50000]},
  {"InsuranceID":"5","Name":"划痕险","Category":"2","NoEven":"0","Range":[2000,5000]},
  {"InsuranceID":"6","Name":"乘客座位险","Category":"1","NoEven":"1","Range":[1.5,2]},
  {"InsuranceID":"7","Name":"指定装修","Category":"2","NoEven":"0"}
]})";

// Each helper builds rows by parsing catalogue JSON through the fast-quote answer model, so every
// choice starts from fresh rows.
class CoverageChoiceTest : public testing::Test {
protected:
    // The catalogue's rows, fresh as an answer brings them.
    static core::Value catalogue(const char* json = kChoiceCatalogue)
    {
        auto answer = ZQFastedData::create();
        // parseJson's result is dereferenced, so every catalogue given here must be valid JSON.
        answer->setModelFromValue(*core::parseJson(json));
        return answer->Insturances();
    }

    static Strings names(const ZQCoverageChoice& choice)
    {
        Strings out;
        for (const auto& row : choice.rows()) {
            out.push_back(row->Name().text());
        }
        return out;
    }

    // The chosen coverages are turned into the Insurances text and compared literally, so key
    // order and which keys appear both matter.
    static std::string sent(const ZQCoverageChoice& choice)
    {
        return insurancesText(core::Value(choice.chosenCoverages()));
    }

    // The policy is moved into the choice, which is then filled with the seven-row catalogue.
    ZQCoverageChoice filled(Policy policy)
    {
        ZQCoverageChoice choice(std::move(policy));
        choice.fill(catalogue());
        return choice;
    }
};

TEST_F(CoverageChoiceTest, FoldedListsShowThePolicysFewRows)
{
    struct Case {
        const char* host;
        Policy policy;
        int rows;
        int folded;
    };
    // Folded, the quick quote shows 2 rows, the workbench 1 and the activity every row. With only
    // 2 rows the quick quote's fold shows them all.
    const Case cases[] = {
        {"quick quote, 7 rows", Policy::quickQuote(), 7, 2},
        {"quick quote, 2 rows", Policy::quickQuote(), 2, 2},
        {"workbench, 7 rows", Policy::workbench(), 7, 1},
        {"workbench, 2 rows", Policy::workbench(), 2, 1},
        {"activity, 7 rows", Policy::activityQuote(), 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        ZQCoverageChoice choice(c.policy);
        choice.fill(catalogue());
        if (c.rows == 2) {
            // The second fill replaces the seven rows, leaving rowCount at 2.
            choice.fill(catalogue(R"({"Insturances":[{"Name":"a"},{"Name":"b"}]})"));
        }
        EXPECT_EQ(choice.rowCount(), c.rows);
        EXPECT_EQ(choice.shownRowCount(), c.folded);
        choice.toggleFolded();
        // Toggling unfolds, and every row is shown in each policy.
        EXPECT_EQ(choice.shownRowCount(), c.rows);
    }
}

TEST_F(CoverageChoiceTest, AnEmptyCatalogueEmptiesOnlyTheWorkbenchsList)
{
    for (auto policy : {Policy::quickQuote(), Policy::workbench(), Policy::activityQuote()}) {
        // fillsWhenEmpty decides whether an empty catalogue replaces the rows, and fill reports
        // whether it did.
        const bool empties = policy.fillsWhenEmpty;
        ZQCoverageChoice choice(policy);
        choice.fill(catalogue());
        EXPECT_EQ(choice.fill(catalogue(R"({"Insturances":[]})")), empties);
        EXPECT_EQ(choice.rowCount(), empties ? 0 : 7);
    }
}

TEST_F(CoverageChoiceTest, FirstRowOffTakesTheDependentCoversOutAndOnBringsThemBackSwitchedOn)
{
    auto choice = filled(Policy::quickQuote());
    choice.switchRow(2, false); // 玻璃险 off by hand
    choice.switchRow(3, false); // 司机座位险 off by hand
    // Switching row 0 off removes the three dependent covers in the catalogue: 玻璃险, 划痕险 and 指定装修.
    // 司机座位险 stays, still off, now at index 2.
    choice.switchRow(0, false);
    EXPECT_EQ(names(choice), (Strings{"车辆损失险", "第三者责任险", "司机座位险", "乘客座位险"}));
    EXPECT_FALSE(ZQCoverageChoice::isOpen(*choice.rowAt(0)));
    EXPECT_FALSE(ZQCoverageChoice::isOpen(*choice.rowAt(2)));

    // Switching row 0 back on reinserts the dependents at their old places at 2, 4 and 6, all
    // switched on, even 玻璃险, which had been switched off.
    choice.switchRow(0, true);
    EXPECT_EQ(names(choice),
              (Strings{"车辆损失险", "第三者责任险", "玻璃险", "司机座位险", "划痕险", "乘客座位险", "指定装修"}));
    for (int i : {0, 2, 4, 6}) {
        EXPECT_TRUE(ZQCoverageChoice::isOpen(*choice.rowAt(i))) << i;
    }
    EXPECT_FALSE(ZQCoverageChoice::isOpen(*choice.rowAt(3))) << "other rows keep their switch";
}

TEST_F(CoverageChoiceTest, OtherRowsSwitchOnlyThemselves)
{
    auto choice = filled(Policy::quickQuote());
    choice.switchRow(1, false);
    EXPECT_EQ(choice.rowCount(), 7);
    EXPECT_FALSE(ZQCoverageChoice::isOpen(*choice.rowAt(1)));
    choice.switchRow(1, true);
    EXPECT_TRUE(ZQCoverageChoice::isOpen(*choice.rowAt(1)));
    // Indexes past the end or below zero change nothing.
    choice.switchRow(7, false); // no such row
    choice.switchRow(-1, false);
    EXPECT_EQ(choice.rowCount(), 7);
}

TEST_F(CoverageChoiceTest, TheBoxSwapsOneAndZeroTicksAnEmptyFlagAndKeepsOthers)
{
    // In the quick quote, "1" becomes "0", "0" becomes "1", a missing or empty flag becomes "1",
    // and "2" is kept.
    const char* json = R"({"Insturances":[{"Name":"甲","NoEven":"1"},{"Name":"乙","NoEven":"0"},{"Name":"丙"},)"
                       R"({"Name":"丁","NoEven":""},{"Name":"戊","NoEven":"2"}]})";
    ZQCoverageChoice choice(Policy::quickQuote());
    choice.fill(catalogue(json));
    for (int i = 0; i < 5; ++i) {
        choice.toggleNoEven(i);
    }
    Strings flags;
    for (const auto& row : choice.rows()) {
        flags.push_back(row->NoEven().text());
    }
    EXPECT_EQ(flags, (Strings{"0", "1", "1", "1", "2"}));
}

TEST_F(CoverageChoiceTest, TheActivitysBoxSwapsOnlyOneAndZero)
{
    // In the activity, string or numeric 1 becomes "0" and "0" becomes "1". Missing, empty, "01"
    // and "2" are left exactly as they were.
    const char* json =
        R"({"Insturances":[{"Name":"甲","NoEven":"1"},{"Name":"乙","NoEven":"0"},{"Name":"丙","NoEven":1},{"Name":"丁"},)"
        R"({"Name":"戊","NoEven":""},{"Name":"己","NoEven":"01"},{"Name":"庚","NoEven":"2"}]})";
    ZQCoverageChoice choice(Policy::activityQuote());
    choice.fill(catalogue(json));
    for (int i = 0; i < choice.rowCount(); ++i) {
        choice.toggleNoEven(i);
    }
    Strings flags;
    for (const auto& row : choice.rows()) {
        flags.push_back(row->NoEven().isUnset() ? "unset" : row->NoEven().stringValue());
    }
    EXPECT_EQ(flags, (Strings{"0", "1", "0", "unset", "", "01", "2"}));
}

TEST_F(CoverageChoiceTest, OptionTitlesTakeTheFirstOptionAndDropTheBlankForAHundredWan)
{
    auto quick = filled(Policy::quickQuote());
    for (const auto& row : quick.rows()) {
        quick.settleOption(*row);
    }
    auto& third = *quick.rowAt(1);
    // The title has a leading blank while the row's price holds the bare option.
    EXPECT_EQ(quick.optionTitle(third), " 5万");
    EXPECT_EQ(third.price().text(), "5万");
    EXPECT_EQ(quick.optionTitle(*quick.rowAt(3)), " 10000") << "a number is shown as decimal text";
    EXPECT_EQ(quick.optionTitle(*quick.rowAt(5)), " 1.5");

    // Choosing 100万 drops the blank on this row. In the quick quote the last pick also drops the
    // blank from every other row's title.
    quick.chooseOption(third, "100万");
    EXPECT_EQ(quick.optionTitle(third), "100万");
    EXPECT_EQ(quick.optionTitle(*quick.rowAt(3)), "10000") << "while 100万 is the last pick, no row has the blank";

    auto workbench = filled(Policy::workbench());
    workbench.settleOption(*workbench.rowAt(3));
    auto& row = *workbench.rowAt(1);
    workbench.chooseOption(row, "100万");
    // The workbench keeps no last pick, so other rows keep their leading blank.
    EXPECT_EQ(workbench.priceTitle(), "") << "the workbench's Done keeps no last pick";
    EXPECT_EQ(workbench.optionTitle(row), "100万");
    EXPECT_EQ(workbench.optionTitle(*workbench.rowAt(3)), " 10000");
}

TEST_F(CoverageChoiceTest, AMissingOptionIsEmptyOrAbsentByPolicy)
{
    // The price "nil" counts as no option in the quick quote, so the first option is taken. The
    // workbench shows "nil" as it stands.
    const char* json =
        R"({"Insturances":[{"Name":"甲","Range":["a","b"],"price":"nil"},{"Name":"乙","Range":["a","b"]}]})";
    ZQCoverageChoice quick(Policy::quickQuote());
    quick.fill(catalogue(json));
    quick.settleOption(*quick.rowAt(0));
    EXPECT_EQ(quick.optionTitle(*quick.rowAt(0)), " a");

    ZQCoverageChoice workbench(Policy::workbench());
    workbench.fill(catalogue(json));
    for (const auto& row : workbench.rows()) {
        workbench.settleOption(*row);
    }
    EXPECT_EQ(workbench.optionTitle(*workbench.rowAt(0)), " nil");
    EXPECT_EQ(workbench.optionTitle(*workbench.rowAt(1)), " a");
}

TEST_F(CoverageChoiceTest, BoxesShowOnTheFirstFiveRowsAndNotOnTheQuickQuotesLastRow)
{
    auto quick = filled(Policy::quickQuote());
    auto workbench = filled(Policy::workbench());
    for (int i = 0; i < 7; ++i) {
        // Both policies box the first five rows. Only the quick quote widens the name, and only on
        // its last row.
        EXPECT_EQ(quick.showsBox(i), i < 5) << i;
        EXPECT_EQ(workbench.showsBox(i), i < 5) << i;
        EXPECT_EQ(quick.widensName(i), i == 6) << i;
        EXPECT_FALSE(workbench.widensName(i)) << i;
    }
    ZQCoverageChoice short_(Policy::quickQuote());
    short_.fill(catalogue(R"({"Insturances":[{"Name":"甲"},{"Name":"乙"},{"Name":"丙"}]})"));
    // The last-row rule wins over the first-five rule, so a three-row quick quote boxes only rows
    // 0 and 1.
    EXPECT_FALSE(short_.showsBox(2)) << "the last row has no box even among the first five";
    EXPECT_TRUE(short_.widensName(2));
}

TEST_F(CoverageChoiceTest, TheQuoteSendsTheSwitchedOnRowsWithTheirOptionsAndFlags)
{
    auto choice = filled(Policy::quickQuote());
    // The folded list draws rows 0 and 1; row 1 takes an option and loses its flag.
    EXPECT_FALSE(choice.settleOption(*choice.rowAt(0)));
    choice.settleOption(*choice.rowAt(1));
    choice.chooseOption(*choice.rowAt(1), "50万");
    choice.toggleNoEven(1);
    choice.switchRow(2, false);
    choice.switchRow(3, false);

    // Rows never drawn send their first option, as text; 指定装修 has no options.
    EXPECT_EQ(sent(choice), R"([{"Category":"1","InsuranceID":"1","NoEven":"1"},)"
                            R"({"Category":"1","InsuranceID":"2","Range":"50万","NoEven":"0"},)"
                            R"({"Category":"2","InsuranceID":"5","Range":"2000","NoEven":"0"},)"
                            R"({"Category":"1","InsuranceID":"6","Range":"1.5","NoEven":"1"},)"
                            R"({"Category":"2","InsuranceID":"7","NoEven":"0"}])");

    choice.switchRow(0, false);
    // Switching row 0 off also takes 划痕险 and 指定装修 out of the text, leaving the two remaining rows
    // that are switched on.
    EXPECT_EQ(sent(choice), R"([{"Category":"1","InsuranceID":"2","Range":"50万","NoEven":"0"},)"
                            R"({"Category":"1","InsuranceID":"6","Range":"1.5","NoEven":"1"}])")
        << "row 0 off leaves with its dependent covers";
}

TEST_F(CoverageChoiceTest, ARowNeverDrawnSendsItsFirstOptionInTheQuickQuoteAndNothingInTheActivity)
{
    const char* json = R"({"Insturances":[{"InsuranceID":"4","Name":"司机座位险","Range":[10000,20000]},)"
                       R"({"InsuranceID":"8","Name":"自燃险","Range":[]},)"
                       R"({"InsuranceID":"9","Name":"涉水险","Range":[],"price":"3"}]})";
    struct Case {
        const char* host;
        Policy policy;
        const char* text;
    };
    // For a row never drawn, the quick quote sends the first option and ignores a price. The
    // workbench adds the price "3", and the activity sends the price but no first option. Missing
    // Category and NoEven keys stay absent.
    const Case cases[] = {
        {"quick quote", Policy::quickQuote(),
         R"([{"InsuranceID":"4","Range":"10000"},{"InsuranceID":"8"},{"InsuranceID":"9"}])"},
        {"workbench", Policy::workbench(),
         R"([{"InsuranceID":"4","Range":"10000"},{"InsuranceID":"8"},{"InsuranceID":"9","Range":"3"}])"},
        {"activity", Policy::activityQuote(),
         R"([{"InsuranceID":"4"},{"InsuranceID":"8"},{"InsuranceID":"9","Range":"3"}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        ZQCoverageChoice choice(c.policy);
        choice.fill(catalogue(json));
        EXPECT_EQ(sent(choice), c.text);
    }
}

TEST_F(CoverageChoiceTest, AnOptionChosenForARowTakenOutStaysInThatRow)
{
    auto choice = filled(Policy::quickQuote());
    // The row object is held across its removal. indexOf is empty while the row is out, yet
    // chooseOption still writes into it, and the same object returns at index 2 with its option.
    const auto glass = choice.rowAt(2);
    choice.switchRow(0, false);
    ASSERT_FALSE(choice.indexOf(*glass));
    choice.chooseOption(*glass, "进口");
    EXPECT_FALSE(choice.isShown(*glass));
    choice.switchRow(0, true);
    EXPECT_EQ(choice.rowAt(2), glass);
    EXPECT_EQ(choice.optionTitle(*glass), " 进口");
}

TEST_F(CoverageChoiceTest, NothingChosenSendsAnEmptyArray)
{
    ZQCoverageChoice choice(Policy::quickQuote());
    // An empty choice sends "[]", and so does a catalogue whose only row is switched off.
    EXPECT_EQ(sent(choice), "[]");
    choice.fill(catalogue(R"({"Insturances":[{"InsuranceID":"1","Name":"车辆损失险"}]})"));
    choice.switchRow(0, false);
    EXPECT_EQ(sent(choice), "[]");
}

TEST(CityTitleTest, TheComparedNameLosesOneWholeCharacter)
{
    // One whole character is dropped, whether it is a blank, a CJK character or a multi-byte
    // emoji. A single character leaves empty text, and empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {" 上海", "上海"}, {"上海", "海"}, {"😀上海", "上海"}, {"x", ""}, {"", ""},
    };
    for (const auto& [title, compared] : cases) {
        EXPECT_EQ(ZQCoverageChooser::withoutFirstCharacter(title), compared) << title;
    }
}

} // namespace
