/*
 * Unit tests for views and what they draw on: frame geometry under anchor points, transforms,
 * bounds offsets and autoresizing masks; subview order and tag lookup; layout deferred to the next
 * turn of the Driver's clock; taps, gesture recognizers and touch-driven dragging; single-edge
 * border lines; animations whose completions fire as the clock advances; recorded drawing paths;
 * colour parsing; pictures sized from their file and scale; and text measurement. DragBadge is a
 * small ImageView subclass the drag test uses, moving itself from touch callbacks.
 */
#include "platform/ui/View.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BorderLine.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace uitest {
namespace {

TEST(ViewGeometry, MovingTheAnchorPointKeepsThePositionAndMovesTheFrame)
{
    // The popover menu: 94 wide at x 196; anchored at the arrow's tip, 25 from its left edge.
    auto menu = std::make_shared<ui::View>(ui::Rect{196, 100, 94, 144});
    // The frame starts at 196, 100 with size 94 by 144, so the centre is 243, 172. Moving the
    // anchor keeps that position and shifts the frame: x becomes 243 - 25 = 218 and y 172 - 0.
    menu->layer().setAnchorPoint({25.0 / 94, 0});
    EXPECT_EQ(menu->center(), (ui::Point{243, 172}));
    EXPECT_DOUBLE_EQ(menu->frame().x(), 218);
    EXPECT_DOUBLE_EQ(menu->frame().y(), 172);

    menu->setTransform(ui::Transform::scale(0.1, 0.1));
    // Scaled by 0.1 the menu is 9.4 wide, with the anchor 2.5 from its left edge, so the frame's
    // left edge moves to 243 - 2.5.
    EXPECT_DOUBLE_EQ(menu->frame().x(), 243 - 2.5) << "a scale grows from the anchor";
}

TEST(ViewGeometry, PointsConvertBetweenViewsOfOneTree)
{
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 667});
    auto panel = std::make_shared<ui::View>(ui::Rect{10, 64, 300, 200});
    auto row = std::make_shared<ui::View>(ui::Rect{5, 40, 290, 44});
    root->addSubview(panel);
    panel->addSubview(row);

    // Origins add up through the tree: 1 + 5 + 10 = 16 and 2 + 40 + 64 = 106.
    EXPECT_EQ(row->convertPointTo({1, 2}, root.get()), (ui::Point{16, 106}));
    EXPECT_EQ(row->convertPointFrom({16, 106}, root.get()), (ui::Point{1, 2}));
    panel->setBounds({0, 30, 300, 200});
    // A bounds origin of 0, 30 scrolls the panel's content up by 30: 40 + 64 - 30 = 74.
    EXPECT_EQ(row->convertPointTo({0, 0}, root.get()), (ui::Point{15, 74})) << "a scrolled superview";
}

TEST(ViewGeometry, SubviewsFollowTheirSuperviewsSizeByTheirMask)
{
    struct Case {
        const char* name;
        unsigned mask;
        ui::Rect after;
    };
    const Case cases[] = {
        {"fixed", ui::AutoresizingNone, {20, 20, 100, 40}},
        {"flexible width", ui::FlexibleWidth, {20, 20, 150, 40}},
        {"pinned right", ui::FlexibleLeftMargin, {70, 20, 100, 40}},
        {"centred", ui::FlexibleLeftMargin | ui::FlexibleRightMargin, {20 + 50.0 * 20 / 100, 20, 100, 40}},
        {"all flexible, in proportion", ui::FlexibleAll, {20 + 5, 20 + 20, 100 + 25, 40 + 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = std::make_shared<ui::View>(ui::Rect{0, 0, 200, 100});
        auto child = std::make_shared<ui::View>(ui::Rect{20, 20, 100, 40});
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        // The parent grows 50 wider, and only in the all-flexible case 100 taller as well, so the
        // other cases see a width change alone.
        parent->setFrame({0, 0, 250, c.mask == ui::FlexibleAll ? 200.0 : 100.0});
        EXPECT_EQ(child->frame(), c.after);
    }
}

TEST(ViewTree, SubviewsKeepTheirOrderAndTagsFindTheFirstMatch)
{
    auto root = std::make_shared<ui::View>();
    std::vector<std::shared_ptr<ui::View>> views;
    // Each view gets tag 1, 2 or 3 and is added in that order; subviews() lists them back to
    // front.
    for (int tag = 1; tag <= 3; ++tag) {
        views.push_back(std::make_shared<ui::View>());
        views.back()->setTag(tag);
        root->addSubview(views.back());
    }
    root->bringSubviewToFront(views[0].get());
    // Bringing 1 to the front gives 2, 3, 1; sending 3 to the back then gives 3, 2, 1.
    root->sendSubviewToBack(views[2].get());
    std::vector<int> order;
    for (const auto& v : root->subviews()) {
        order.push_back(v->tag());
    }
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(root->viewWithTag(2), views[1].get());

    views[1]->removeFromSuperview();
    EXPECT_EQ(views[1]->superview(), nullptr);
    EXPECT_EQ(root->viewWithTag(2), nullptr);
}

TEST(ViewTree, ASizeChangeLaysOutOnTheNextTurnAndTellsTheScreen)
{
    Driver app;
    struct Screen : ui::ViewController {
        void viewDidLayoutSubviews() override { ++layouts; }
        int layouts = 0;
    };
    auto screen = std::make_shared<Screen>();
    app.show(screen);
    const int afterAppearing = screen->layouts;
    EXPECT_GE(afterAppearing, 1) << "an appearance lays out";

    screen->view()->setFrame({0, 0, 375, 500});
    screen->view()->setFrame({0, 0, 375, 400});
    // Frame changes only mark the view as needing layout; no layout pass runs until the clock
    // turns.
    EXPECT_EQ(screen->layouts, afterAppearing);
    app.advance(0);
    // Advancing by zero runs the pending layout once for both changes.
    EXPECT_EQ(screen->layouts, afterAppearing + 1) << "two changes, one pass";
}

TEST(ViewGestures, ATapOnAPictureWithATapRecognizerRunsItsAction)
{
    Driver app;
    auto screen = std::make_shared<ui::ViewController>();
    app.show(screen);
    auto page = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 375, 667});
    int taps = 0;
    page->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++taps; }));
    screen->view()->addSubview(page);

    // Until user interaction is enabled, the tap returns false and the recognizer never sees it.
    EXPECT_FALSE(app.tap(*page)) << "an image view takes no touches by default";
    page->setUserInteractionEnabled(true);
    EXPECT_TRUE(app.tap(*page));
    page->gestureRecognizers().front()->setEnabled(false);
    // A disabled recognizer leaves the tap unhandled, so the count stays at the one earlier tap.
    EXPECT_FALSE(app.tap(*page));
    EXPECT_EQ(taps, 1);
}

// The activity badge: a picture that follows the finger and stays wholly
// inside its superview.
class DragBadge : public ui::ImageView {
public:
    explicit DragBadge(ui::Rect frame) : ImageView(frame) { setUserInteractionEnabled(true); }

    // Keeps the finger's point in the badge's own coordinates and brings the badge in front of its
    // siblings; it needs a superview.
    void touchesBegan(const ui::Touch& touch) override
    {
        start_ = touch.locationInView(this);
        superview()->bringSubviewToFront(this);
    }

    // The badge moves with the finger, so the touch stays near start_ in its own coordinates and
    // point - start_ is the movement since the last move. Clamping the centre between half the
    // badge's size and the room less that half keeps the whole frame inside the superview.
    void touchesMoved(const ui::Touch& touch) override
    {
        const ui::Point point = touch.locationInView(this);
        const ui::Size own = bounds().size;
        const ui::Size room = superview()->bounds().size;
        const double x = std::clamp(center().x + point.x - start_.x, own.width / 2, room.width - own.width / 2);
        const double y = std::clamp(center().y + point.y - start_.y, own.height / 2, room.height - own.height / 2);
        setCenter({x, y});
    }

private:
    // Where the finger touched, in the badge's coordinates, when the touch began.
    ui::Point start_;
};

TEST(ViewTouches, ADraggedBadgeFollowsTheFingerAndStopsAtTheEdges)
{
    Driver app;
    auto screen = std::make_shared<ui::ViewController>();
    app.show(screen);
    auto badge = std::make_shared<DragBadge>(ui::Rect{275, 407, 98, 98});
    int taps = 0;
    badge->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++taps; }));
    screen->view()->addSubview(badge);
    auto cover = std::make_shared<ui::View>(ui::Rect{0, 300, 375, 100});
    screen->view()->addSubview(cover);

    struct Step {
        double dx;
        double dy;
        ui::Point origin;
    };
    // From 275, 407: -100, -50 gives 175, 357; +500 stops at x 375 - 98 = 277; -1000 stops at y 0;
    // then -33.5 gives x 243.5 and +2000 stops at y 667 - 98 = 569.
    const Step steps[] = {
        {-100, -50, {175, 357}},
        {500, 0, {375 - 98, 357}},
        {0, -1000, {375 - 98, 0}},
        {-33.5, 2000, {375 - 98 - 33.5, 667 - 98}},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(app.drag(*badge, step.dx, step.dy));
        EXPECT_EQ(badge->frame().origin, step.origin) << step.dx << ", " << step.dy;
    }
    // The badge was added before the cover, so only touchesBegan can have brought it to the last
    // place in subviews().
    EXPECT_EQ(screen->view()->subviews().back(), badge) << "the badge came in front of the view it was under";
    EXPECT_EQ(taps, 0) << "a drag is no tap";
    EXPECT_TRUE(app.tap(*badge));
    EXPECT_EQ(taps, 1);

    auto caption = std::make_shared<ui::Label>(ui::Rect{0, 0, 375, 40});
    caption->setText("活动");
    screen->view()->addSubview(caption);
    EXPECT_FALSE(app.drag(*caption, 10, 10)) << "a label takes no touches";
    EXPECT_EQ(caption->frame().origin, (ui::Point{0, 0}));
}

TEST(ViewBorders, ALineOnOneSideKeepsToItAsTheViewChangesSize)
{
    const ui::Color line = ui::Color::rgb(220, 220, 220);
    struct Case {
        ui::Edge edge;
        double width;
        ui::Rect before;
        ui::Rect after;
    };
    const Case cases[] = {
        {ui::Edge::Top, 0.5, {0, 0, 375, 0.5}, {0, 0, 320, 0.5}},
        {ui::Edge::Bottom, 0.5, {0, 39.5, 375, 0.5}, {0, 59.5, 320, 0.5}},
        {ui::Edge::Left, 1, {0, 0, 1, 40}, {0, 0, 1, 60}},
        {ui::Edge::Right, 1, {374, 0, 1, 40}, {319, 0, 1, 60}},
    };
    for (const auto& c : cases) {
        auto header = std::make_shared<ui::View>(ui::Rect{0, 100, 375, 40});
        auto border = ui::addBorderLine(*header, c.edge, c.width, line);
        EXPECT_EQ(border->frame(), c.before);
        EXPECT_EQ(border->backgroundColor(), line);
        header->setFrame({0, 100, 320, 60});
        EXPECT_EQ(border->frame(), c.after);
        // The point is the line's own origin in header coordinates, yet the hit goes to the
        // header.
        EXPECT_EQ(header->hitTest({c.after.x(), c.after.y()}), header.get()) << "the line takes no touches";
    }
}

TEST(ViewAnimation, ChangesTakeEffectAtOnceAndTheCompletionFollowsOnTheClock)
{
    Driver app;
    auto menu = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    std::vector<std::string> steps;
    ui::Animation::animate(
        0.2, core::Owner::none(), [&] { menu->setTransform(ui::Transform::scale(1.05, 1.05)); },
        [&](bool) {
            steps.push_back("grown");
            ui::Animation::animate(
                0.08, core::Owner::none(), [&] { menu->setTransform({}); }, [&](bool) { steps.push_back("settled"); });
        });
    // The change shows at once; the duration only delays the completion.
    EXPECT_EQ(menu->transform(), ui::Transform::scale(1.05, 1.05));
    // The clock is advanced in milliseconds: 200 matches the 0.2-second animation.
    app.advance(200);
    EXPECT_EQ(steps, std::vector<std::string>{"grown"});
    // The nested animation's change takes effect inside the first completion, before its own 80
    // milliseconds pass.
    EXPECT_TRUE(menu->transform().isIdentity());
    app.advance(80);
    EXPECT_EQ(steps, (std::vector<std::string>{"grown", "settled"}));
}

TEST(ViewDrawing, ADrawnPathIsRecordedStepByStep)
{
    struct Bubble : ui::View {
        void drawRect(ui::DrawContext& c, ui::Rect rect) override
        {
            c.setStrokeColor(ui::Color::rgb(200, 199, 204));
            c.moveTo({0, 10});
            c.lineTo({rect.width() - 10, 10});
            c.curveTo({rect.width() - 4, 10}, {rect.width(), 0}, {rect.width(), 0});
            c.setFillColor(ui::Color::white());
            c.fillPath();
            c.closePath();
            c.strokePath();
        }
    };
    auto bubble = std::make_shared<Bubble>();
    bubble->setFrame({0, 0, 100, 50});
    // Each call is recorded in the order made, with the colour set on fills and strokes; at width
    // 100, 100 - 10 = 90 and 100 - 4 = 96.
    EXPECT_EQ(bubble->drawing().description(),
              "move 0,10\nline 90,10\ncurve 96,10 100,0 100,0\nfill white\nclose\nstroke rgb(200,199,204)\n");
}

TEST(Colours, NamesHexAndRgbReadBackAsWritten)
{
    struct Case {
        const char* text;
        ui::Color color;
        const char* written;
    };
    const Case cases[] = {
        {"white", ui::Color::white(), "white"},
        {"#319eeb", ui::Color::rgb(49, 158, 235), "rgb(49,158,235)"},
        {"rgb(235,91,38)", ui::Color::rgb(235, 91, 38), "rgb(235,91,38)"},
        {"rgb(0,0,0,0.5)", ui::Color::black().withAlpha(0.5), "rgb(0,0,0,0.5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(ui::Color::parse(c.text), c.color);
        EXPECT_EQ(c.color.description(), c.written);
    }
    // Text that is no name, hex or rgb form parses to nothing.
    EXPECT_FALSE(ui::Color::parse("orange-ish"));
}

TEST(Images, APictureIsSizedFromItsFileAndItsScale)
{
    Driver app;
    const auto folder = std::filesystem::path(app.homeFolder()) / "resources";
    std::filesystem::create_directories(folder / "images");
    app.setSettings({{"resources", folder.string()}});
    // The PNG signature and an IHDR chunk of 64 by 40 pixels.
    const unsigned char header[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                    'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 40};
    std::ofstream(folder / "images" / "pub_nodata@2x.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(header), sizeof header);

    // The name without a scale suffix finds the @2x file in the resources folder set above.
    const auto image = ui::Image::named("pub_nodata.png");
    ASSERT_TRUE(image);
    // The file's 64 by 40 pixels at scale 2 give 32 by 20 points.
    EXPECT_EQ(image->size(), (ui::Size{32, 20}));
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(ui::Image::named("missing.png"), nullptr);
}

TEST(TextMeasure, WideCharactersAreAsWideAsTheFontAndOthersHalf)
{
    const ui::Font font = ui::Font::system(16);
    // Four wide characters at 16 points give 4 × 16 = 64; in "VIP会员" the three Latin letters are
    // half width, 8 each.
    EXPECT_EQ(ui::textmeasure::width("途沃商城", font), 64);
    EXPECT_EQ(ui::textmeasure::width("VIP会员", font), 3 * 8 + 2 * 16);
    // At 40 wide, two 16-point characters fit per line (32), so eight characters make four lines
    // of 20 points each.
    EXPECT_EQ(ui::textmeasure::boundingSize("途沃车险途沃车险", font, {40, 0}), (ui::Size{32, 4 * 20}));

    ui::Label label;
    label.setFont(ui::Font::system(14));
    label.setText("暂无数据");
    label.sizeToFit();
    // Four 14-point characters are 56 wide; 17 is the one-line height this font gives.
    EXPECT_EQ(label.frame().size, (ui::Size{56, 17}));
}

TEST(TextMeasure, TheLinesCountedAreTheLinesWrapped)
{
    const ui::Font font = ui::Font::system(16);
    for (const char* text : {"途沃车险途沃车险", "VIP会员\n\n途沃 insurance for everyone", "a", "\n", "x\ny"}) {
        // The widths include 0 and 7, which is narrower than even a half-width character at 16
        // points, along with texts that are only a newline or hold blank lines.
        for (const double width : {0.0, 7.0, 40.0, 100.0}) {
            EXPECT_EQ(ui::textmeasure::lineCount(text, font, width), ui::textmeasure::wrap(text, font, width).size())
                << text << " at " << width;
        }
    }
}

} // namespace
} // namespace uitest
