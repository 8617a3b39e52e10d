/*
 * Runs a one-field editor. viewDidLoad builds the back and save bar buttons, then takes the title,
 * placeholder and keyboard from titleStr_ and titleType_, and viewDidAppear opens the keyboard.
 * Saving reads the field and turns away empty text or text failing acceptsText. Otherwise it hands
 * the text to the back block once and closes with a half-second animation. Backing out asks
 * through an alert, and only the answer at index 0 leaves the screen.
 */
#include "account/ZQTextEditVC.h"

#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"

namespace {

const ui::Color kBarTitle = ui::Color::rgb(51, 51, 51);
constexpr const char* kNewAddressTitle = "输入新地址";
constexpr double kCloseSeconds = 0.5;

// The text read as a decimal integer from its leading digits ("12km" is 12).
std::int64_t leadingInteger(const std::string& text) { return core::Value(text).intValue(); }

} // namespace

ZQTextEditVC::ZQTextEditVC() : ZQViewController("ZQTextEditVC") { outlet("textField", textField_); }

// Worked cases: "姓名" allows at most five UTF-16 units, so a six-character name fails. For "年龄" or
// "驾龄", "35岁" reads as 35 and passes while "120" fails. "当前里程" needs 1 to 600000, so "0" fails.
// Any other title accepts any text.
bool ZQTextEditVC::acceptsText(const std::string& title, const std::string& text)
{
    if (title == "姓名") {
        return core::text::utf16Length(text) <= 5;
    }
    if (title == "年龄" || title == "驾龄") {
        return leadingInteger(text) <= 100;
    }
    if (title == "当前里程") {
        const auto mileage = leadingInteger(text);
        return mileage >= 1 && mileage <= 600000;
    }
    return true;
}

void ZQTextEditVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    addBarButtons();
    setTitle(titleStr_);
    auto* field = textField();
    if (!field) {
        return;
    }
    field->setPlaceholder(titleStr_);
    // The controller is its own delegate, so the keyboard's Done key goes to
    // textFieldShouldReturn, which hides the keyboard without saving.
    field->setDelegate(as<ui::TextFieldDelegate>());
    field->setReturnKeyType(ui::ReturnKeyType::Done);
    // holderStr_ is prefilled only under the title "输入新地址"; every other title starts with an empty
    // field even when holderStr_ is set.
    field->setText(!holderStr_.empty() && titleStr_ == kNewAddressTitle ? holderStr_ : std::string());
    chooseKeyboard(*field);
}

void ZQTextEditVC::viewDidAppear(bool animated)
{
    ZQViewController::viewDidAppear(animated);
    // The keyboard opens as soon as the field is on screen.
    if (auto* field = textField()) {
        field->becomeFirstResponder();
    }
}

void ZQTextEditVC::addBarButtons()
{
    const auto arrow = ui::Image::named("jiantou");
    // With the arrow image missing, the size is zero, so the back button is 50 points wide and 0
    // tall.
    const ui::Size size = arrow ? arrow->size() : ui::Size{};
    auto back = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, size.width + 50, size.height));
    back->setImage(arrow, ui::ControlState::Normal);
    back->setImage(arrow, ui::ControlState::Highlighted);
    back->setTitle(" 返回", ui::ControlState::Normal);
    back->setTitleColor(kBarTitle, ui::ControlState::Normal);
    back->setBackgroundColor(ui::Color::clear());
    // The back button calls the overriding dismiss, which asks before leaving; the save button
    // below calls saveAction.
    addAction(*back, &ZQTextEditVC::dismiss);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));

    auto save = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 50, 30));
    save->setTitle("保存", ui::ControlState::Normal);
    save->setTitleColor(kBarTitle, ui::ControlState::Normal);
    save->setBackgroundColor(ui::Color::clear());
    addAction(*save, &ZQTextEditVC::saveAction);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(save));
}

void ZQTextEditVC::chooseKeyboard(ui::TextField& field) const
{
    // Any titleType_ outside 1 to 4, including the default 0, gets the default keyboard; type 3
    // also masks the entered text.
    switch (titleType_) {
    case kNumbersAndPunctuation: field.setKeyboardType(ui::KeyboardType::NumbersAndPunctuation); break;
    case kNamePhonePad: field.setKeyboardType(ui::KeyboardType::NamePhonePad); break;
    case kSecretNumberPad:
        field.setKeyboardType(ui::KeyboardType::NumberPad);
        field.setSecureTextEntry(true);
        break;
    case kNumberPad: field.setKeyboardType(ui::KeyboardType::NumberPad); break;
    default: field.setKeyboardType(ui::KeyboardType::Default); break;
    }
}

void ZQTextEditVC::saveAction()
{
    auto* field = textField();
    // A field that is gone reads as empty text, which the check below turns away.
    const std::string text = field ? field->text() : std::string();
    // The keyboard is cleared before the check, so this also happens when the text is rejected and
    // the screen stays open.
    clearKeyboard();
    if (text.empty() || !acceptsText(titleStr_, text)) {
        return;
    }
    // The block may be called once only: a second tap during the closing finds it
    // gone.
    if (auto block = std::exchange(backBlock_, nullptr)) {
        block(text);
    }
    close();
}

void ZQTextEditVC::dismiss()
{
    clearKeyboard();
    auto alert = std::make_shared<ui::AlertView>("提示", "您还未保存！", std::weak_ptr<ui::AlertViewDelegate>(), "确定",
                                                 std::vector<std::string>{"取消"});
    alert->setClickHandler(weak_from_this(), whileAlive(&ZQTextEditVC::leaveAnswered));
    alert->show();
}

// Only index 0 leaves; any other answer keeps the screen and its unsaved text.
void ZQTextEditVC::leaveAnswered(ui::AlertView&, int index)
{
    if (index != 0) {
        return;
    }
    clearKeyboard();
    close();
}

void ZQTextEditVC::close()
{
    // After the 0.5-second animation, the base dismiss runs; it is named explicitly, so this
    // class's asking dismiss is bypassed.
    ui::Animation::animate(kCloseSeconds, weak_from_this(), [this] { ZQViewController::dismiss(); });
}

// Return only drops the keyboard; it never saves.
bool ZQTextEditVC::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}
