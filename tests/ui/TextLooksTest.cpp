// Attributed text on labels and text views: struck prices, line colours
// and line spacing, as the quote and message screens show them.

#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

using Run = ui::AttributedString::Run;

// Grey for struck lines, a red for prices, and a blue that the label is given as its own text
// colour, so a fallback to the label is visible.
const ui::Color kLineGrey = ui::Color::rgb(103, 103, 103);
const ui::Color kPriceRed = ui::Color::rgb(235, 91, 38);
const ui::Color kLabelBlue = ui::Color::rgb(0, 0, 255);

TEST(TextLooks, AStruckPricesLineHasItsOwnColourElseTheTextsColour)
{
    struct Case {
        const char* what;
        std::optional<ui::Color> runColor;
        std::optional<ui::Color> lineColor;
        // Index of the unit checked, counted from the start of the struck part; 0 instead checks
        // unit 0, "原", which lies before it.
        std::size_t unit;
        std::optional<ui::Color> expected;
    };
    const Case cases[] = {
        {"the line's own colour over red text", kPriceRed, kLineGrey, 1, kLineGrey},
        {"no own colour: the run's text colour", kPriceRed, std::nullopt, 1, kPriceRed},
        {"no colours at all: the label's colour", std::nullopt, std::nullopt, 1, kLabelBlue},
        {"the unit before the struck part has no line", kPriceRed, kLineGrey, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        // "原价¥1200" with the price struck through.
        ui::AttributedString price("原价¥1200");
        // Units count characters, not bytes: "原价¥1200" has seven, so over(2, 5) covers exactly
        // "¥1200".
        auto struck = Run::over(2, 5).struck(c.lineColor);
        price.addRun(c.runColor ? struck.withColor(*c.runColor) : struck);
        ui::Label label;
        label.setTextColor(kLabelBlue);
        label.setAttributedText(price);
        // For example, unit 1 becomes 2 + 1 = 3, the "1" of the price, while 0 stays 0, outside
        // the run.
        const std::size_t unit = c.unit == 0 ? 0 : 2 + c.unit;
        // The label's text colour is the fallback passed in, so a run with neither colour reports
        // blue and a unit outside any struck run reports nothing.
        EXPECT_EQ(label.attributedText()->strikethroughColorAt(unit, label.textColor()), c.expected) << c.what;
        // The ~~ marks depend only on which units are struck, never on the colours, so every case
        // gives the same words.
        EXPECT_EQ(label.stateWords(), "struck 原价~~¥1200~~") << c.what;
    }
}

TEST(TextLooks, TheWholeTextStruckInGreyAsTheQuoteListDrawsTheOldPrice)
{
    ui::AttributedString old("¥3580.00");
    old.addRun(Run::over(0, old.length()).struck(kLineGrey));
    ui::Label label;
    label.setAttributedText(old);
    // Each unit from 0 to length() - 1 lies in the run, so each gets the run's grey.
    for (std::size_t unit = 0; unit < old.length(); ++unit) {
        EXPECT_EQ(old.strikethroughColorAt(unit, label.textColor()), kLineGrey) << unit;
    }
    EXPECT_EQ(label.stateWords(), "struck ~~¥3580.00~~");
    label.setText("¥3580.00");
    EXPECT_EQ(label.stateWords(), "") << "plain text drops the looks";
}

TEST(TextLooks, LineSpacingAddsRoomBetweenTheLinesOfALabel)
{
    // Ten wide characters of 14 points are 140 points: two lines in 80.
    const std::string text = "一二三四五六七八九十";
    const ui::Font font = ui::Font::system(14);
    // The expected heights are built from this one line height, so they hold whatever the font
    // measures.
    const double line = ui::textmeasure::lineHeight(font);
    struct Case {
        std::optional<double> spacing;
        double width;
        double height;
    };
    const Case cases[] = {
        {std::nullopt, 80, 2 * line}, {8, 80, 2 * line + 8}, {8, 200, line}, {5, 30, 5 * line + 4 * 5},
    };
    for (const auto& c : cases) {
        ui::AttributedString content(text);
        const auto run = Run::over(0, content.length()).withFont(font);
        content.addRun(c.spacing ? run.withLineSpacing(*c.spacing) : run);
        ui::Label label;
        label.setNumberOfLines(0);
        label.setAttributedText(content);
        // The label takes its font from the run that covers the whole text.
        EXPECT_EQ(label.font(), font);
        EXPECT_EQ(label.sizeThatFits({c.width, 0}).height, c.height) << c.width << " " << c.spacing.value_or(0);
    }
}

TEST(TextLooks, ATextViewTakesAttributedTextAsALabelDoes)
{
    Driver app;
    auto screen = std::make_shared<ui::ViewController>();
    app.show(screen);
    auto message = std::make_shared<ui::TextView>(ui::Rect{15, 80, 345, 300});
    screen->view()->addSubview(message);

    ui::AttributedString content("尊敬的会员：您的保单已生效。原价¥1200");
    const ui::Color grey = ui::Color::rgb(98, 103, 108);
    content.addRun(Run::over(0, content.length()).withColor(grey).withFont(ui::Font::system(14)).withLineSpacing(8));
    // Units 16 to 20 are "¥1200"; struck() with no colour gives a line without its own colour.
    content.addRun(Run::over(16, 5).struck());
    message->setAttributedText(content);
    EXPECT_EQ(message->text(), content.string());
    EXPECT_EQ(message->font(), ui::Font::system(14));
    EXPECT_EQ(message->textColor(), grey);
    // Unit 3 lies in the first run, which covers every unit, so it carries that run's spacing of
    // 8.
    EXPECT_EQ(message->attributedText()->lineSpacingAt(3), 8);
    EXPECT_NE(app.describe().find("TextView \"尊敬的会员：您的保单已生效。原价¥1200\" [struck 尊敬的会员：您的保单已生效。原价~~¥1200~~]"),
              std::string::npos)
        << app.describe();

    app.tap(*message);
    app.typeText("。");
    // Typing replaces the attributed text with plain text, but the font and colour taken from it
    // stay on the view.
    EXPECT_EQ(message->attributedText(), std::nullopt) << "an edit leaves plain text";
    EXPECT_EQ(message->text(), content.string() + "。");
    EXPECT_EQ(message->font(), ui::Font::system(14));
    EXPECT_EQ(message->textColor(), grey);
}

} // namespace
} // namespace uitest
