/*
 * Collects a car's details for a quote: the brand and model, the identification code (kept upper
 * case as it is typed), the engine number and a registration date picked on a date wheel. On "下一步"
 * it checks them and pushes ZQCarModelVC with them and the handed-over values. ctrlView is a
 * shared overlay: dimBackground dims it and raises it over the form for the wheel or the brand
 * help picture, and closeReminder empties it, clears its colour and sends it back. viewDidLoad
 * must run before the wheel is shown or hidden, since that is where wheel_ is built.
 */
#include "quote/ZQCarMessageVC.h"

#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "quote/ZQCarModelVC.h"
#include "shell/DateUtils.h"
#include "shell/ViewUtils.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

namespace {

constexpr double kHelpTop = 128;
constexpr int kHelpWidth = 241;
constexpr double kCloseSize = 35;
using ZQPalette::kDimmed;

} // namespace

ZQCarMessageVC::ZQCarMessageVC() : ZQViewController("ZQCarMessageVC")
{
    outlet("nameLB", nameLB_);
    outlet("brandTextField", brandTextField_);
    outlet("carTextField", carTextField_);
    outlet("engineTextField", engineTextField_);
    outlet("timeLB", timeLB_);
    action("selectTimeAction", [this](ui::Control&) { selectTimeAction(); });
    action("showCarBrand", [this](ui::Control&) { showCarBrand(); });
}

void ZQCarMessageVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    siteUI();
    dateSelectorInit();
    // Upper-casing runs when editing begins, on each change and when it ends; carTextChanged sets
    // the text only when it differs, so "ab12" becomes "AB12" and "AB12" is left alone.
    carTextField()->addTarget(
        weak_from_this(), [this](ui::Control&) { carTextChanged(); },
        ui::EditingDidBegin | ui::EditingChanged | ui::EditingDidEnd);
}

void ZQCarMessageVC::siteUI()
{
    setTitle("填写车辆信息");
    nameLB()->setText(values.name.stringValue());
    view()->setBackgroundColor(ui::Color::rgb(242, 242, 242));
    setRightFlowButton("下一步", 60, ui::Color::rgb(51, 51, 51), &ZQCarMessageVC::setRightAction);
    for (ui::TextField* field : {brandTextField(), carTextField(), engineTextField()}) {
        field->setDelegate(as<ui::TextFieldDelegate>());
        field->setReturnKeyType(ui::ReturnKeyType::Done);
    }
}

void ZQCarMessageVC::dateSelectorInit()
{
    wheel_ =
        std::make_unique<ZQDateWheel>(*view(), weak_from_this(), whileAlive(&ZQCarMessageVC::datePickerValueChanged),
                                      whileAlive(&ZQCarMessageVC::datesFinished));
    // No registration lies in the future.
    datePicker()->setMaximumDate(core::Date{core::RunLoop::main().clock().wallSeconds()});
}

void ZQCarMessageVC::carTextChanged()
{
    auto* field = carTextField();
    const std::string upper = core::text::toUpperAscii(field->text());
    if (upper != field->text()) {
        field->setText(upper);
    }
}

bool ZQCarMessageVC::textFieldShouldBeginEditing(ui::TextField& field)
{
    // The brand field keeps the default keyboard; the code and engine fields get an ASCII-capable
    // one.
    field.setKeyboardType(&field == brandTextField() ? ui::KeyboardType::Default : ui::KeyboardType::ASCIICapable);
    return true;
}

bool ZQCarMessageVC::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void ZQCarMessageVC::selectTimeAction()
{
    // Closes the keyboard before the overlay and the wheel appear.
    view()->endEditing(true);
    showDateSelector();
}

void ZQCarMessageVC::dimBackground()
{
    ctrlView()->setBackgroundColor(kDimmed);
    view()->bringSubviewToFront(ctrlView().get());
}

void ZQCarMessageVC::showDateSelector()
{
    dimBackground();
    wheel_->show();
}

void ZQCarMessageVC::hideDatePicker() { wheel_->hide(); }

void ZQCarMessageVC::datePickerValueChanged() { dateStr_ = DateUtils::dateToDateStr(datePicker()->date()); }

void ZQCarMessageVC::datesFinished()
{
    // The wheel's date, moved or not: never the label's prompt.
    datePickerValueChanged();
    clearKeyboard();
    timeLB()->setText(dateStr_);
    timeLB()->setTextColor(ui::Color::rgb(51, 51, 51));
}

void ZQCarMessageVC::clearKeyboard()
{
    ZQViewController::clearKeyboard();
    hideDatePicker();
    closeReminder();
}

void ZQCarMessageVC::showCarBrand()
{
    dimBackground();
    const auto picture = ui::Image::named("carBrand.png");
    const ui::Size size = picture ? picture->size() : ui::Size{kHelpWidth, 300};
    // The picture is centred by the fixed width 241, not by its own width: on a 375-point screen x
    // is 67, and with the 241×300 fallback the close button's left edge is 67 + 241 - 35 = 273.
    const double x = (ZQUtils::GetScreeWidth() - kHelpWidth) / 2;
    auto image = std::make_shared<ui::ImageView>(ui::Rect(x, kHelpTop, size.width, size.height));
    image->setImage(picture);
    ctrlView()->addSubview(image);
    auto close = std::make_shared<ui::Button>(ui::Button::Type::Custom,
                                              ui::Rect(x + size.width - kCloseSize, kHelpTop, kCloseSize, kCloseSize));
    close->setTitleColor(ui::Color::white(), ui::ControlState::Normal);
    addAction(*close, &ZQCarMessageVC::closeReminder);
    ctrlView()->addSubview(close);
}

void ZQCarMessageVC::closeReminder()
{
    // Removes the help picture and its close button; the wheel is built on the view, not on the
    // overlay.
    ViewUtils::removeAllSubview(*ctrlView());
    ctrlView()->setBackgroundColor(ui::Color::clear());
    view()->sendSubviewToBack(ctrlView().get());
}

void ZQCarMessageVC::setRightAction()
{
    const struct {
        ui::TextField* field;
        const char* reminder;
    } entries[] = {
        {brandTextField(), "请输入品牌型号"},
        {carTextField(), "请输入车辆识别代码"},
        {engineTextField(), "请输入发动机号码"},
    };
    // The fields are checked in order, and only the first empty one's reminder shows.
    for (const auto& entry : entries) {
        if (entry.field->text().empty()) {
            showText(entry.reminder);
            return;
        }
    }
    // dateStr_ also follows the wheel as it moves, so it matches the label only after
    // datesFinished. Moving the wheel to another date and closing it without finishing leaves the
    // two different, and the prompt shows.
    if (dateStr_.empty() || timeLB()->text() != dateStr_) {
        showText("请输入注册日期");
        return;
    }
    auto models = std::make_shared<ZQCarModelVC>();
    models->values = values;
    models->brandText = core::Value(brandTextField()->text());
    // Upper-cased again so the code handed on is upper case even if the field's text never went
    // through the editing events.
    models->carText = core::Value(core::text::toUpperAscii(carTextField()->text()));
    models->engineText = core::Value(engineTextField()->text());
    models->time = core::Value(dateStr_);
    pushNewViewController(models);
}
