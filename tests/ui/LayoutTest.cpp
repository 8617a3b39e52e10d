/*
 * Checks that a screen builds its view from a layout file and binds the outlets and action it
 * registered by name. SetUp writes one layout under the driver's home folder and points the
 * "resources" setting at it. When app.show loads the view, the screen's class name picks that
 * file. Indentation in the layout gives nesting, and a line naming an unknown class is logged
 * while the rest still loads.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace uitest {
namespace {

// A login screen made from its layout, as the app's screens are.
class LoginScreen : public ui::ViewController {
public:
    // The outlets and the action are registered here, before app.show loads the view, so the
    // layout's outlet= and action= keys find them.
    LoginScreen() : ViewController("ZQLoginVC")
    {
        outlet("phoneTF", phoneTF);
        outlet("loginBtn", loginBtn);
        // Each tap appends the phone field's text, read through the outlet, so the first test can
        // check what the button saw.
        action("loginAction", [this](ui::Control&) { logins.push_back(phoneTF.lock()->text()); });
    }
    [[nodiscard]] std::string className() const override { return "ZQLoginVC"; }

    std::weak_ptr<ui::TextField> phoneTF;
    std::weak_ptr<ui::Button> loginBtn;
    std::vector<std::string> logins;
};

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto folder = std::filesystem::path(app.homeFolder()) / "resources";
        std::filesystem::create_directories(folder / "layouts");
        app.setSettings({{"resources", folder.string()}});
        std::ofstream(folder / "layouts" / "ZQLoginVC.layout")
            << "# the login screen\n"
               "View frame=0,0,375,667 background=rgb(240,241,241)\n"
               "  Label frame=20,84,80,21 text=\"手机号\" font=\"system 15\"\n"
               "  TextField outlet=phoneTF frame=100,80,255,30 placeholder=\"请输入手机号\" keyboard=numberPad\n"
               "  View frame=0,180,375,80\n"
               "    Button outlet=loginBtn frame=20,20,335,44 title=\"一键登陆\" action=loginAction\n"
               "  Sparkle frame=0,0,1,1\n";
    }

    Driver app;
};

TEST_F(LayoutTest, AScreenLoadsItsLayoutWithOutletsAndActionsBound)
{
    auto login = std::make_shared<LoginScreen>();
    app.show(login);

    ASSERT_TRUE(login->loginBtn.lock());
    EXPECT_EQ(login->view()->backgroundColor(), ui::Color::rgb(240, 241, 241));
    // The button's origin (20, 20) inside the View at (0, 180) becomes (20, 200); nullptr converts
    // to window coordinates.
    EXPECT_EQ(login->loginBtn.lock()->convertPointTo({0, 0}, nullptr), (ui::Point{20, 200}));
    app.typeInto(app.findByName("phoneTF"), "13800138000");
    EXPECT_EQ(login->phoneTF.lock()->traits().keyboardType, ui::KeyboardType::NumberPad);

    EXPECT_TRUE(app.tap("一键登陆"));
    EXPECT_EQ(login->logins, std::vector<std::string>{"13800138000"});
    // The log entry gives the layout name, the line number and the unknown class.
    EXPECT_TRUE(app.logContains("ZQLoginVC:7: unknown class Sparkle"));
}

TEST_F(LayoutTest, EachKeyboardKindComesFromItsLayoutKeyword)
{
    struct Case {
        const char* attributes;
        ui::KeyboardType type;
        const char* drawn;
    };
    const Case cases[] = {
        {"keyboard=default", ui::KeyboardType::Default, "default"},
        {"keyboard=numberPad", ui::KeyboardType::NumberPad, "number pad"},
        {"keyboard=numberPad secure=yes", ui::KeyboardType::NumberPad, "number pad secure"},
        {"keyboard=decimalPad", ui::KeyboardType::DecimalPad, "decimal pad"},
        {"keyboard=phonePad", ui::KeyboardType::PhonePad, "phone pad"},
        {"keyboard=namePhonePad", ui::KeyboardType::NamePhonePad, "name phone pad"},
        {"keyboard=numbersAndPunctuation", ui::KeyboardType::NumbersAndPunctuation, "numbers and punctuation"},
        {"keyboard=ascii", ui::KeyboardType::ASCIICapable, "ascii"},
        {"keyboard=email", ui::KeyboardType::EmailAddress, "email"},
        {"keyboard=url", ui::KeyboardType::URL, "url"},
    };
    std::string layout = "View frame=0,0,375,667\n";
    // Fields stack 50 points apart, the first at y 0 and the tenth at y 450. Each placeholder
    // repeats its attributes, so app.find can pick a field by that visible text.
    for (int i = 0; const auto& c : cases) {
        layout += "  TextField frame=0," + std::to_string(50 * i++) + ",375,44 placeholder=\"" + c.attributes + "\" " +
                  c.attributes + "\n";
    }
    auto screen = std::make_shared<ui::ViewController>();
    ui::LayoutOwner owner;
    screen->setView(ui::Layout::parse(layout, owner, "Keyboards"));
    app.show(screen);
    // Log lines about this layout start with the name given to parse, so their absence means every
    // keyword was accepted.
    EXPECT_FALSE(app.logContains("Keyboards:"));

    for (const auto& c : cases) {
        auto& field = dynamic_cast<ui::TextField&>(app.find(c.attributes));
        // Tapping focuses the field, which puts the "Keyboard <kind>" line checked below into the
        // description.
        app.tap(field);
        EXPECT_EQ(field.traits().keyboardType, c.type) << c.attributes;
        EXPECT_NE(app.describe().find(std::string("Keyboard ") + c.drawn + "\n"), std::string::npos) << c.attributes;
    }
}

TEST_F(LayoutTest, AMissingLayoutGivesAnEmptyViewAndALogLine)
{
    // No layout named ZQNoSuchVC exists, so the screen gets an empty view the size of the 375 by
    // 667 screen.
    auto screen = std::make_shared<ui::ViewController>("ZQNoSuchVC");
    app.show(screen);
    EXPECT_TRUE(screen->view()->subviews().empty());
    EXPECT_EQ(screen->view()->frame(), (ui::Rect{0, 0, 375, 667}));
    EXPECT_TRUE(app.logContains("Could not load the layout named \"ZQNoSuchVC\""));
}

TEST_F(LayoutTest, ALayoutActionHoldsItsOwnerWeakly)
{
    auto login = std::make_shared<LoginScreen>();
    auto root = login->sharedView();
    auto button = login->loginBtn.lock();
    // The root view and the button outlive the screen, but the action's owner is gone, so no
    // touch-up action may remain.
    login.reset();
    EXPECT_EQ(button->actionCount(ui::TouchUpInside), 0u);
}

} // namespace
} // namespace uitest
