/*
 * Drives the address form. viewDidLoad creates the add request, sets up the fields and, for an
 * edit, fills the fields and the request from the stored record. The switch writes the default
 * flag into the request at once, and the area picker panel writes its choice into the area field.
 * "保存" copies the fields into the request, checks the phone length and sends it. The request
 * persists across saves, so each value stays until overwritten.
 */
#include "account/ZQMyLocationAddVC.h"

#include "account/ZQBarButton.h"
#include "api/ZQUserInfoAD.h"
#include "platform/core/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQUtils.h"

ZQMyLocationAddVC::ZQMyLocationAddVC() : ZQViewController("ZQMyLocationAddVC")
{
    outlet("nameTextField", nameTextField_);
    outlet("phoneTextField", phoneTextField_);
    outlet("diziTextField", diziTextField_);
    outlet("areaTextField", areaTextField_);
    outlet("switchBtn", switchBtn_);
    action("actionShowCity", [this](ui::Control&) { actionShowCity(); });
    action("setBtnAction", [this](ui::Control&) { setBtnAction(); });
}

void ZQMyLocationAddVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    // Made here, before fillFromRecord and the default flag write into it.
    locationAddHttp_ = ZQLocationAddHttp::create();
    for (ui::TextField* field : {nameTextField(), phoneTextField(), diziTextField(), areaTextField()}) {
        if (field) {
            field->setReturnKeyType(ui::ReturnKeyType::Done);
            field->setDelegate(as<ui::TextFieldDelegate>());
        }
    }
    if (auto* phone = phoneTextField()) {
        phone->setKeyboardType(ui::KeyboardType::NumberPad);
    }
    // Set to "0" first, so an edit whose record is the default can overwrite it with "1".
    locationAddHttp_->parameter()->setDefault(core::Value("0"));
    if (auto* on = switchBtn()) {
        on->setOn(false);
    }
    if (locationType_ == kEdit && data_) {
        fillFromRecord();
    }
    addBarButtons();
    panel_.install(*view(), weak_from_this(), whileAlive(&ZQMyLocationAddVC::dateFinished));
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTranslucent(false);
    }
}

// Called only for an edit with a record set; the record's address ID goes into the request along
// with its fields.
void ZQMyLocationAddVC::fillFromRecord()
{
    phoneTextField()->setText(data_->Mobile().text());
    diziTextField()->setText(data_->Addr().text());
    nameTextField()->setText(data_->Receiver().text());
    areaTextField()->setText(data_->Area().text());
    locationAddHttp_->parameter()->setAddrID(data_->AddrID());
    if (data_->Default().intValue() == 1) {
        switchBtn()->setOn(true);
        locationAddHttp_->parameter()->setDefault(core::Value("1"));
    }
}

void ZQMyLocationAddVC::addBarButtons()
{
    auto save = ZQBarButton::titled("保存");
    // Save fires on touch-down, and the back arrow dismisses without sending.
    addAction(*save, &ZQMyLocationAddVC::setRightAction, ui::TouchDown);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(save));
    auto back = ZQBarButton::backArrow();
    addAction(*back, &ZQMyLocationAddVC::dismiss);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));
}

bool ZQMyLocationAddVC::textFieldShouldBeginEditing(ui::TextField& field)
{
    if (&field == phoneTextField()) {
        // The phone field loads with a number pad and switches to numbers and punctuation each
        // time editing begins.
        field.setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
        field.setReturnKeyType(ui::ReturnKeyType::Done);
    }
    return true;
}

bool ZQMyLocationAddVC::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void ZQMyLocationAddVC::setBtnAction()
{
    const bool on = switchBtn() && switchBtn()->isOn();
    locationAddHttp_->parameter()->setDefault(core::Value(on ? "1" : "0"));
}

void ZQMyLocationAddVC::endFieldEditing()
{
    for (ui::TextField* field : {nameTextField(), phoneTextField(), diziTextField(), areaTextField()}) {
        if (field) {
            field->resignFirstResponder();
        }
    }
}

void ZQMyLocationAddVC::actionShowCity()
{
    // The fields resign first so no keyboard stays up while the picker is open.
    endFieldEditing();
    panel_.open(*view(), *ctrlView(), ZQUtils::GetFullScreeWidth(), as<HZAreaPickerDelegate>());
}

void ZQMyLocationAddVC::dateFinished()
{
    const auto* picker = panel_.locatePicker();
    // An unreadable region database leaves nothing to write.
    if (picker && picker->location()) {
        areaTextField()->setText(picker->location()->areaText());
    }
    // The panel closes whether or not an area was written.
    clearKeyboard();
}

void ZQMyLocationAddVC::clearKeyboard()
{
    panel_.close(*view(), *ctrlView());
    ZQViewController::clearKeyboard();
}

void ZQMyLocationAddVC::setRightAction()
{
    auto& sent = *locationAddHttp_->parameter();
    // All four fields go into the request before the check, so a rejected phone still leaves them
    // there for the next save.
    const std::string phone = phoneTextField()->text();
    sent.setMobile(core::Value(phone));
    sent.setAddr(core::Value(diziTextField()->text()));
    sent.setReceiver(core::Value(nameTextField()->text()));
    sent.setArea(core::Value(areaTextField()->text()));
    // Length is counted in UTF-16 units: 10 shows the alert, while 11 or more sends.
    if (core::text::utf16Length(phone) < kShortestPhone) {
        auto alert =
            std::make_shared<ui::AlertView>("手机号格式有误", "", std::weak_ptr<ui::AlertViewDelegate>(), "确定");
        alert->show();
    } else {
        requestAdd();
    }
    endFieldEditing();
}

void ZQMyLocationAddVC::requestAdd()
{
    // The token is read from the stored user info at send time, and the screen closes only on a
    // valid answer.
    locationAddHttp_->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    send(locationAddHttp_, {.spinner = "加载中...", .valid = [this](ZQLocationAddHttp&) { dismiss(); }});
}
