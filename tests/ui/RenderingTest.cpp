/*
 * Checks the text picture of the window that the driver's describe() produces. The picture has one
 * line per visible view, indented by nesting and followed by the navigation bar, the tab bar and
 * any alert. Views that are hidden, lie outside the window or are half covered by one opaque view
 * are left out. A view drawn only by its background reads as a line or a band. Lookups by visible
 * text must match exactly one view and otherwise throw with the picture attached.
 */
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WindowDescription.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

// The view builds a field, a disabled button and a hidden label, so the picture can show a
// placeholder, a state and an omission.
class DrawnLoginScreen : public ui::ViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQLoginVC"; }
    void viewDidLoad() override
    {
        setTitle("登录");
        auto field = std::make_shared<ui::TextField>(ui::Rect{20, 20, 335, 40});
        field->setPlaceholder("请输入手机号");
        field->setAccessibilityIdentifier("phoneTF");
        view()->addSubview(field);
        auto send = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect{20, 80, 335, 44});
        send->setTitle("一键登陆", ui::ControlState::Normal);
        send->setEnabled(false);
        view()->addSubview(send);
        auto hidden = std::make_shared<ui::Label>(ui::Rect{20, 140, 100, 20});
        hidden->setText("看不见");
        hidden->setHidden(true);
        view()->addSubview(hidden);
    }
};

TEST(Rendering, TheWindowReadsAsTheScreenABarAndTabsOverlaysAndTheAlert)
{
    Driver app;
    // The screen size becomes the window size on the picture's first line.
    app.setScreenSize({320, 568});
    auto login = std::make_shared<DrawnLoginScreen>();
    auto nav = std::make_shared<ui::NavigationController>(login);
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({nav});
    app.show(tabs);
    // The HUD is shown on the login view, so it appears nested under the screen's line.
    auto hud = ui::Hud::showOn(*login->view(), false);
    hud->setLabelText("加载中...");
    auto alert =
        std::make_shared<ui::AlertView>("提示", "验证码已发送", std::weak_ptr<ui::AlertViewDelegate>(), "确定");
    alert->show();
    // The alert is already up when the field is tapped, and the expected picture has no keyboard
    // line.
    app.tap(app.findByName("phoneTF"));

    // The hidden label has no line. The screen line carries the title, the tab bar marks the
    // selected tab with *, and the alert comes last at the top level.
    EXPECT_EQ(app.describe(), "Window 320x568\n"
                              "  screen ZQLoginVC \"登录\"\n"
                              "    TextField \"\" (phoneTF) [placeholder \"请输入手机号\"]\n"
                              "    Button \"一键登陆\" [disabled]\n"
                              "    Hud \"加载中...\" [spinner]\n"
                              "  NavigationBar \"登录\"\n"
                              "  TabBar [登录*]\n"
                              "AlertView \"提示\" \"验证码已发送\" [确定]\n");
}

TEST(Rendering, FindingFailsClearlyUnlessExactlyOneViewMatches)
{
    Driver app;
    app.show(std::make_shared<DrawnLoginScreen>());
    try {
        (void)app.find("注册");
        FAIL() << "found a view that is not there";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("No visible view shows \"注册\""), std::string::npos);
        EXPECT_NE(message.find("Button \"一键登陆\" [disabled]"), std::string::npos) << "with the window's picture";
    }
    // Hidden views are skipped, so their text is not found.
    EXPECT_THROW((void)app.find("看不见"), std::runtime_error) << "hidden views are not found";
    // A field is found by its placeholder when its text is empty.
    EXPECT_EQ(app.find("请输入手机号").className(), "TextField");
}

TEST(Rendering, EachWidgetSaysWhatItShowsAndItsState)
{
    ui::Image::registerNamed("blank", {120, 120});
    ui::AttributedString price("原价¥1200 现价¥980");
    // The run starts at index 2 and is 5 characters long, so it strikes the first price, shown
    // between tildes.
    price.addRun(ui::AttributedString::Run::over(2, 5).struck());
    struct Case {
        std::function<std::shared_ptr<ui::View>()> make;
        std::string line;
    };
    const std::vector<Case> cases = {
        {[&] {
             auto label = std::make_shared<ui::Label>();
             label->setAttributedText(price);
             return label;
         },
         "Label \"原价¥1200 现价¥980\" [struck 原价~~¥1200~~ 现价¥980]"},
        {[] {
             auto field = std::make_shared<ui::TextField>();
             // Secure text shows one asterisk per character: six for "abc123".
             field->setSecureTextEntry(true);
             field->setText("abc123");
             return field;
         },
         "TextField \"******\""},
        {[] {
             auto toggle = std::make_shared<ui::Switch>();
             toggle->setOn(true);
             toggle->setEnabled(false);
             return toggle;
         },
         "Switch [on disabled]"},
        {[] {
             auto bar = std::make_shared<ui::ProgressView>();
             // A progress of 0.375 is drawn as 38%.
             bar->setProgress(0.375);
             return bar;
         },
         "ProgressView [38%]"},
        {[] {
             auto spinner = std::make_shared<ui::ActivityIndicatorView>();
             spinner->startAnimating();
             return spinner;
         },
         "ActivityIndicatorView [spinning]"},
        {[] { return std::make_shared<ui::ImageView>(ui::Image::named("blank")); }, "ImageView [image blank]"},
        {[] {
             auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom);
             button->setImage(ui::Image::named("blank"), ui::ControlState::Normal);
             // The accessibility label stands in for the missing title, and the identifier goes in
             // parentheses.
             button->setAccessibilityLabel("消息");
             button->setAccessibilityIdentifier("messageBtn");
             return button;
         },
         "Button 消息 (messageBtn) [image blank]"},
    };
    for (const auto& c : cases) {
        // describeViewLine gives the line of a single view without a window.
        EXPECT_EQ(ui::describeViewLine(*c.make()), c.line);
    }
}

// A screen whose list covers its empty-list label, with a share panel
// waiting below the window and a bar button it has hidden.
class GiftScreen : public ui::ViewController {
public:
    // The opaque white list, 400 points tall, covers the empty-list label at y 100. The panel at y
    // 600 lies below the 568-point window. The quote button is hidden, so none of those three
    // texts should appear.
    void viewDidLoad() override
    {
        setTitle("我的礼品");
        auto empty = std::make_shared<ui::Label>(ui::Rect{0, 100, 320, 20});
        empty->setText("暂无礼品");
        view()->addSubview(empty);
        auto list = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 400});
        list->setBackgroundColor(ui::Color::white());
        auto gift = std::make_shared<ui::Label>(ui::Rect{10, 10, 300, 20});
        gift->setText("洗车券");
        list->addSubview(gift);
        view()->addSubview(list);
        auto tinted = std::make_shared<ui::View>(ui::Rect{0, 400, 320, 100});
        tinted->setBackgroundColor(ui::Color::black().withAlpha(0.5));
        view()->addSubview(tinted);
        auto note = std::make_shared<ui::Label>(ui::Rect{0, 420, 320, 20});
        note->setText("有效期至月底");
        // The note sits beneath the half-transparent tint, which is not opaque, so the note still
        // shows.
        view()->insertSubviewBelow(note, tinted.get());
        auto panel = std::make_shared<ui::View>(ui::Rect{0, 600, 320, 200});
        panel->setBackgroundColor(ui::Color::white());
        auto share = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect{10, 10, 60, 60});
        share->setTitle("微信好友", ui::ControlState::Normal);
        panel->addSubview(share);
        view()->addSubview(panel);
        auto quote = std::make_shared<ui::Button>(ui::Button::Type::System, ui::Rect{0, 0, 80, 30});
        quote->setTitle("我要报价", ui::ControlState::Normal);
        quote->setHidden(true);
        navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(quote));
    }
};

TEST(Rendering, WhatAPersonCannotSeeIsLeftOut)
{
    Driver app;
    app.setScreenSize({320, 568});
    app.show(std::make_shared<ui::NavigationController>(std::make_shared<GiftScreen>()));

    const std::string picture = app.describe();
    EXPECT_NE(picture.find("Label \"洗车券\""), std::string::npos) << picture;
    EXPECT_NE(picture.find("Label \"有效期至月底\""), std::string::npos) << "seen through a tint\n" << picture;
    EXPECT_NE(picture.find("NavigationBar \"我的礼品\"\n"), std::string::npos) << picture;
    for (const char* unseen : {"暂无礼品", "微信好友", "我要报价"}) {
        EXPECT_EQ(picture.find(unseen), std::string::npos) << unseen << "\n" << picture;
    }
}

// A row of a cover and its price, struck through by a 1-point grey line
// lying over the middle of both labels, as a replaced cover shows.
class StruckRowScreen : public ui::ViewController {
public:
    void viewDidLoad() override
    {
        // The line is an image view with no image and only a grey background, so it reads as a
        // line. Being added last, it is drawn above the two labels.
        auto name = std::make_shared<ui::Label>(ui::Rect{15, 100, 220, 21});
        name->setText("玻璃险");
        view()->addSubview(name);
        auto price = std::make_shared<ui::Label>(ui::Rect{240, 100, 70, 21});
        price->setText("¥200.00");
        view()->addSubview(price);
        // The 1-point line over 21-point labels covers far less than half of each, so both labels
        // stay in the picture.
        auto line = std::make_shared<ui::ImageView>(ui::Rect{15, 110, 295, 1});
        line->setBackgroundColor(ui::Color::rgb(148, 146, 146));
        view()->addSubview(line);
    }
};

TEST(Rendering, AStrikeLineIsDrawnAfterTheTextsItCrossesWithoutHidingThem)
{
    Driver app;
    app.setScreenSize({320, 568});
    app.show(std::make_shared<StruckRowScreen>());

    const std::string picture = app.describe();
    const auto name = picture.find("Label \"玻璃险\"\n");
    const auto price = picture.find("Label \"¥200.00\"\n");
    const auto line = picture.find("ImageView [line]\n");
    ASSERT_NE(name, std::string::npos) << picture;
    ASSERT_NE(price, std::string::npos) << picture;
    ASSERT_NE(line, std::string::npos) << picture;
    // Lines follow drawing order, so the line that is drawn last comes after both labels.
    EXPECT_LT(name, price);
    EXPECT_LT(price, line);
}

TEST(Rendering, AViewIsHiddenOnlyWhenOneOpaqueViewCoversHalfOfItsAreaOrMore)
{
    struct Case {
        ui::Rect cover;
        bool seen;
    };
    // The label lies at (0, 100) and is 200 by 20 points.
    const Case cases[] = {
        {{0, 100, 100, 20}, false},  // half of it
        {{0, 90, 320, 30}, false},   // all of it
        {{0, 100, 98, 20}, true},    // a little less than half
        {{0, 109, 320, 2}, true},    // a line through its middle
        {{150, 60, 100, 100}, true}, // a quarter, over its right end
        {{0, 200, 320, 20}, true},   // beside it
    };
    for (const auto& c : cases) {
        Driver app;
        app.setScreenSize({320, 568});
        auto screen = std::make_shared<ui::ViewController>();
        app.show(screen);
        auto label = std::make_shared<ui::Label>(ui::Rect{0, 100, 200, 20});
        label->setText("有效期至月底");
        screen->view()->addSubview(label);
        // The cover is added after the label, so it is drawn over it.
        auto cover = std::make_shared<ui::View>(c.cover);
        cover->setBackgroundColor(ui::Color::white());
        screen->view()->addSubview(cover);
        const std::string picture = app.describe();
        EXPECT_EQ(picture.find("有效期至月底") != std::string::npos, c.seen) << picture;
    }
}

TEST(Rendering, AViewDrawnOnlyByItsBackgroundReadsAsALineOrABand)
{
    struct Case {
        ui::Rect frame;
        ui::Color background;
        // The cases cover a 1-point tall line and a 2-point wide line, a 10-point band, a clear
        // background and a zero height. The last two draw nothing and so give an empty picture.
        std::string picture; // "" when it shows nothing
    };
    const std::vector<Case> cases = {
        {{0, 0, 320, 1}, ui::Color::rgb(148, 146, 146), "View [line]\n"},
        {{0, 0, 2, 40}, ui::Color::black(), "View [line]\n"},
        {{0, 0, 320, 10}, ui::Color::rgb(255, 102, 0), "View [band]\n"},
        {{0, 0, 320, 1}, ui::Color::clear(), ""},
        {{0, 0, 320, 0}, ui::Color::black(), ""},
    };
    for (const auto& c : cases) {
        auto view = std::make_shared<ui::View>(c.frame);
        view->setBackgroundColor(c.background);
        EXPECT_EQ(ui::describeView(*view), c.picture) << c.frame.width() << "x" << c.frame.height();
    }
}

} // namespace
} // namespace uitest
