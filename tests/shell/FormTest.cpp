// A form on the base screen, as a person fills it in: the field being
// edited stays above the keyboard, the view comes back when the keyboard
// goes, and a field takes no more than its maximum length.

#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/Window.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQViewController.h"
#include "tests/support/AppDriver.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The car owner's details: a name at the top, the plate and the mobile
// number low enough for the keyboard to cover them.
class CarOwnerForm : public ZQViewController, public ui::TextFieldDelegate {
public:
    [[nodiscard]] std::string className() const override { return "CarOwnerForm"; }

    // A lift of the screen's own, in place of the base's.
    std::optional<double> fixedLift;

    void viewDidLoad() override
    {
        ZQViewController::viewDidLoad();
        setTitle("车主信息");
        addField("车主姓名", 20, 0);
        addField("车牌号码", 420, 7);
        addField("手机号码", 480, 11);
    }

    bool textFieldShouldReturn(ui::TextField& field) override
    {
        field.resignFirstResponder();
        return true;
    }

protected:
    double keyboardLift(const ui::View& field, double keyboardTop) override
    {
        return fixedLift ? *fixedLift : ZQViewController::keyboardLift(field, keyboardTop);
    }

private:
    void addField(const char* placeholder, double y, std::size_t maxLength)
    {
        auto field = std::make_shared<ui::TextField>(ui::Rect(20, y, 300, 40));
        field->setPlaceholder(placeholder);
        field->setMaxLength(maxLength);
        field->setDelegate(as<ui::TextFieldDelegate>());
        view()->addSubview(std::move(field));
    }
};

class FormTest : public testing::Test {
protected:
    void SetUp() override
    {
        app.show(std::make_shared<ZQNavigationController>(form));
        restingY = form->view()->frame().y();
    }

    ui::TextField& field(const std::string& placeholder) { return dynamic_cast<ui::TextField&>(app.find(placeholder)); }

    // The lower edge of the field on the screen.
    static double bottomOf(const ui::View& view) { return view.convertRectTo(view.bounds(), nullptr).maxY(); }

    double keyboardTop() const { return app.window().keyboard().frame().y(); }
    double viewY() const { return form->view()->frame().y(); }

    apptest::AppDriver app;
    std::shared_ptr<CarOwnerForm> form = std::make_shared<CarOwnerForm>();
    double restingY = 0;
};

TEST_F(FormTest, TheFieldBeingEditedStaysAboveTheKeyboard)
{
    auto& plate = field("车牌号码");
    auto& mobile = field("手机号码");
    app.typeInto(plate, "浙A12345");
    ASSERT_TRUE(app.keyboardShown());
    EXPECT_DOUBLE_EQ(bottomOf(plate), keyboardTop() - ZQViewController::kKeyboardGap);

    // The next field is measured with the view at rest, not where it was lifted to.
    app.typeInto(mobile, "13800138000");
    EXPECT_DOUBLE_EQ(bottomOf(mobile), keyboardTop() - ZQViewController::kKeyboardGap);

    app.pressReturn();
    EXPECT_FALSE(app.keyboardShown());
    EXPECT_DOUBLE_EQ(viewY(), restingY);

    // A field the keyboard leaves free does not move the view.
    app.typeInto(field("车主姓名"), "张三");
    EXPECT_DOUBLE_EQ(viewY(), restingY);
    app.tapBackground();
    EXPECT_FALSE(app.keyboardShown());
    EXPECT_DOUBLE_EQ(viewY(), restingY);
}

TEST_F(FormTest, AScreenMayLiftByItsOwnAmount)
{
    form->fixedLift = 124;
    app.typeInto(field("车主姓名"), "张三");
    EXPECT_DOUBLE_EQ(viewY(), restingY - 124);
    app.tapBackground();
    EXPECT_DOUBLE_EQ(viewY(), restingY);
}

TEST_F(FormTest, AFieldTakesNoMoreThanItsLengthAndNeverHalfACharacter)
{
    struct Case {
        const char* entered;
        bool pasted;
        const char* kept;
    };
    const Case cases[] = {
        {"浙A12345", false, "浙A12345"},
        {"浙A123456", false, "浙A12345"},
        {"浙A123456789", true, "浙A12345"},
        // The emoji is two units, and only one is left.
        {"浙A1234😀", true, "浙A1234"},
    };
    auto& plate = field("车牌号码");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        plate.setText("");
        if (c.pasted) {
            app.tap(plate);
            app.paste(c.entered);
        } else {
            app.typeInto(plate, c.entered);
        }
        EXPECT_EQ(plate.text(), c.kept);
    }
    // No maximum: the name takes what it is given.
    app.tapBackground();
    app.typeInto(field("车主姓名"), "欧阳娜娜娜娜娜娜娜娜");
    EXPECT_EQ(field("欧阳娜娜娜娜娜娜娜娜").text(), "欧阳娜娜娜娜娜娜娜娜");
}

} // namespace
