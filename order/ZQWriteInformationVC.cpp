/*
 * Runs the first order-writing form, which collects a province key with a six-character plate, the
 * owner's name and two cover start dates, then asks the service about the plate. The plate lives
 * in its own buffer, which the delegate fills; every editing event shows that buffer in capitals.
 * The province comes from a custom key pad that slides in from the bottom. One date wheel serves
 * both date rows, and strongInsurTime_ says which row receives the date. "下一步" runs its checks in
 * a fixed order, sends one plate check at a time, and on the answer pushes the car data form or
 * the car-model list with the values built by carRoadValues.
 */
#include "order/ZQWriteInformationVC.h"

#include "api/ZQUserInfoAD.h"
#include "platform/core/Text.h"
#include "platform/ui/Animation.h"
#include "quote/ZQCarMessageVC.h"
#include "quote/ZQCarModelVC.h"
#include "shell/DateUtils.h"
#include "shell/ViewUtils.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

namespace {

using ZQPalette::kOrange;
// Grey is used for the date prompts and for the province button's border.
const ui::Color kPromptGrey = ui::Color::rgb(199, 199, 199);
using ZQPalette::kDimmed;
// Duration of the key pad's slide up or down.
constexpr double kPadSlideSeconds = 0.3;

// Only ASCII letters and digits pass; any other byte fails, including the first byte of a
// multi-byte character.
bool isPlateCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A date row holds no date while it is empty or shows its prompt.
bool holdsDate(const ui::Label& row, const char* prompt) { return !row.text().empty() && row.text() != prompt; }

} // namespace

ZQWriteInformationVC::ZQWriteInformationVC() : ZQViewController("ZQWriteInformationVC")
{
    outlet("cityLB", cityLB_);
    outlet("lisenceCtiyBtn", lisenceCtiyBtn_);
    outlet("licenseNumberTF", licenseNumberTF_);
    outlet("nameTF", nameTF_);
    outlet("strongInsurLB", strongInsurLB_);
    outlet("businessInsurLB", businessInsurLB_);
    action("selectCity", [this](ui::Control&) { selectCity(); });
    action("licenseCityAction", [this](ui::Control&) { licenseCityAction(); });
    action("selectStrongInsurTime", [this](ui::Control&) { selectStrongInsurTime(); });
    action("selectBusinessInsurTime", [this](ui::Control&) { selectBusinessInsurTime(); });
    action("noLicenseAction", [this](ui::Control&) { noLicenseAction(); });
}

void ZQWriteInformationVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    siteUI();
    addNavbarBtn();
    dateSelectorInit();
    createProvinceKeyBoradView();
    // The request object is created once and reused for every plate check.
    writeInsurHttp_ = ZQWriteInsurHttp::create();
    bindPlateField();
}

void ZQWriteInformationVC::siteUI()
{
    setTitle("填写投保信息");
    view()->setBackgroundColor(ui::Color::rgb(242, 242, 242));
    auto* province = lisenceCtiyBtn();
    province->layer().setCornerRadius(3);
    province->layer().setBorderWidth(1);
    province->layer().setBorderColor(kPromptGrey);
    // dateStr_ is empty at load, so both rows start on their prompts in grey.
    showDate(*strongInsurLB(), dateStr_, kStrongPrompt);
    showDate(*businessInsurLB(), dateStr_, kBusinessPrompt);
    // A quote without a city shows none, so that "下一步" asks for it.
    cityLB()->setText(core::isEmptyValue(cityName) ? std::string() : cityName.stringValue());
    // Both fields report to this page's delegate methods, and Done closes the keyboard through
    // textFieldShouldReturn.
    for (ui::TextField* field : {licenseNumberTF(), nameTF()}) {
        field->setDelegate(as<ui::TextFieldDelegate>());
        field->setReturnKeyType(ui::ReturnKeyType::Done);
    }
}

void ZQWriteInformationVC::showDate(ui::Label& row, const std::string& date, const char* prompt)
{
    // dateFinished passes an empty prompt but never an empty date, so its calls always take the
    // orange branch.
    if (date.empty()) {
        row.setText(prompt);
        row.setTextColor(kPromptGrey);
        return;
    }
    row.setText(date);
    row.setTextColor(kOrange);
}

void ZQWriteInformationVC::addNavbarBtn()
{
    auto next = setRightFlowButton("下一步", 50, ui::Color::rgb(103, 103, 103), &ZQWriteInformationVC::rightNavAction);
    next->setTitleFont(ui::Font::system(15));
}

void ZQWriteInformationVC::bindPlateField()
{
    // Every editing event shows the buffer again, which replaces whatever the field did to its own
    // text.
    licenseNumberTF()->addTarget(
        weak_from_this(), [this](ui::Control&) { licenseNumberChanged(); },
        ui::EditingDidBegin | ui::EditingChanged | ui::EditingDidEnd | ui::EditingDidEndOnExit);
}

// The plate: the buffer takes letters and digits one at a time, up to six;
// the field always shows the buffer in capitals.

bool ZQWriteInformationVC::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange,
                                                           const std::string& replacement)
{
    // The name field edits freely.
    if (&field != licenseNumberTF()) {
        return true;
    }
    // An empty replacement is a deletion. It removes one character from the buffer whatever range
    // was selected, and the field is set to the buffer at once.
    if (replacement.empty()) {
        if (!licenseNumberString_.empty()) {
            licenseNumberString_.pop_back();
        }
        licenseNumberChanged();
        return true;
    }
    // Only the replacement's first character counts, so pasting "ab12" adds just "a". Once the
    // buffer holds six characters, further input is dropped.
    if (isPlateCharacter(replacement.front()) && licenseNumberString_.size() < kPlateLength) {
        licenseNumberString_ += replacement.front();
    }
    // The field is allowed to change, and the EditingChanged target then overwrites it with the
    // buffer.
    return true;
}

void ZQWriteInformationVC::licenseNumberChanged()
{
    auto* field = licenseNumberTF();
    // For example, the buffer "ab12" is shown as "AB12".
    const std::string shown = core::text::toUpperAscii(licenseNumberString_);
    // The text is set only when it differs from what the field shows.
    if (field->text() != shown) {
        field->setText(shown);
    }
}

void ZQWriteInformationVC::textFieldDidBeginEditing(ui::TextField&)
{
    // The key pad is moved below the screen, without animation, when a text field starts editing,
    // so the pad and the keyboard do not show together.
    if (provinceViewShows()) {
        ViewUtils::frameSetY(*provinceView_, ZQUtils::GetScreeHeight());
    }
}

bool ZQWriteInformationVC::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

// The province key pad.

void ZQWriteInformationVC::createProvinceKeyBoradView()
{
    // The pad is built once at screen size and kept as a subview; its y position alone tells
    // whether it shows.
    provinceView_ =
        std::make_shared<ZQProvinceKeyPad>(ZQUtils::GetScreeWidth(), ZQUtils::GetFullScreeHeight(), weak_from_this(),
                                           [this](const std::string& province) { onProvinceBtnClick(province); });
    view()->addSubview(provinceView_);
}

bool ZQWriteInformationVC::provinceViewShows() const
{
    // Compared exactly against the y that licenseCityAction slides the pad to.
    return ViewUtils::y(*provinceView_) == ZQUtils::getContentViewHeight() - ZQProvinceKeyPad::kHeight;
}

void ZQWriteInformationVC::licenseCityAction()
{
    // Closes any open keyboard before the pad moves.
    view()->endEditing(true);
    // Toggles the pad. A showing pad slides down to the screen height, out of sight; otherwise it
    // slides up to the content height minus its own height, so a content height of 600 and a pad
    // height of 200 give y 400.
    const double top =
        provinceViewShows() ? ZQUtils::GetScreeHeight() : ZQUtils::getContentViewHeight() - ZQProvinceKeyPad::kHeight;
    // Brings the pad above the form and above the wheel's dimmed layer.
    view()->bringSubviewToFront(provinceView_.get());
    ui::Animation::animate(kPadSlideSeconds, weak_from_this(),
                           [pad = provinceView_, top] { ViewUtils::frameSetY(*pad, top); });
}

void ZQWriteInformationVC::onProvinceBtnClick(const std::string& province)
{
    lisenceCtiyBtn()->setTitle(province, ui::ControlState::Normal);
    // Toggling again closes the pad once a province is tapped.
    licenseCityAction();
}

// The date wheel, one for both rows.

void ZQWriteInformationVC::dateSelectorInit()
{
    // One wheel serves both rows, and its value and done callbacks come back to this page.
    wheel_ = std::make_unique<ZQDateWheel>(
        *view(), weak_from_this(), [this] { datePickerValueChanged(); }, [this] { dateFinished(); });
}

void ZQWriteInformationVC::selectStrongInsurTime()
{
    // Records which row will receive the date.
    strongInsurTime_ = true;
    view()->endEditing(true);
    showDateSelector();
}

void ZQWriteInformationVC::selectBusinessInsurTime()
{
    strongInsurTime_ = false;
    view()->endEditing(true);
    showDateSelector();
}

void ZQWriteInformationVC::showDateSelector()
{
    // Brings ctrlView over the form and dims it behind the wheel; closeReminder undoes both.
    view()->bringSubviewToFront(ctrlView().get());
    ctrlView()->setBackgroundColor(kDimmed);
    wheel_->show();
}

void ZQWriteInformationVC::hideDatePicker() { wheel_->hide(); }

// Each turn of the wheel overwrites dateStr_, and the value stays across openings. Opening the
// wheel for the other row and pressing done without turning it therefore writes the earlier date
// into that row.
void ZQWriteInformationVC::datePickerValueChanged() { dateStr_ = DateUtils::dateToDateStr(datePicker()->date()); }

void ZQWriteInformationVC::clearKeyboard()
{
    // The base class closes the keyboard first, then the wheel and the dimmed layer are removed.
    ZQViewController::clearKeyboard();
    hideDatePicker();
    closeReminder();
}

void ZQWriteInformationVC::closeReminder()
{
    // Removes every subview of ctrlView and sends it back, so the dimmed layer no longer covers
    // the form.
    ViewUtils::removeAllSubview(*ctrlView());
    ctrlView()->setBackgroundColor(ui::Color::clear());
    view()->sendSubviewToBack(ctrlView().get());
}

void ZQWriteInformationVC::dateFinished()
{
    // The wheel and the dimmed layer close first. If no date has ever been chosen, the row keeps
    // its prompt.
    clearKeyboard();
    if (dateStr_.empty()) {
        return;
    }
    showDate(strongInsurTime_ ? *strongInsurLB() : *businessInsurLB(), dateStr_, "");
}

// "下一步".

std::string ZQWriteInformationVC::plateText() const
{
    // The province button's title followed by the six plate characters.
    return lisenceCtiyBtn()->currentTitle() + licenseNumberTF()->text();
}

std::optional<std::string> ZQWriteInformationVC::missingDate() const
{
    // A row that is empty or still shows its prompt counts as missing, and the compulsory cover is
    // asked for first.
    if (!holdsDate(*strongInsurLB(), kStrongPrompt)) {
        return "请输入交强险起期";
    }
    if (!holdsDate(*businessInsurLB(), kBusinessPrompt)) {
        return "请输入商业险起期";
    }
    return std::nullopt;
}

std::optional<std::string> ZQWriteInformationVC::firstMissing() const
{
    // The checks run in order: city, plate, name, then dates. Only the first failure is reported.
    if (cityLB()->text().empty()) {
        return "请输入投保城市";
    }
    // The field mirrors the buffer, so the plate must hold exactly six letters or digits.
    if (licenseNumberTF()->text().size() != kPlateLength) {
        return "车牌号码有误,请重填";
    }
    if (nameTF()->text().empty()) {
        return "请输入姓名";
    }
    return missingDate();
}

void ZQWriteInformationVC::rightNavAction()
{
    // checking_ blocks a second plate check until the first one's ended callback runs.
    if (checking_ || !isInFront()) {
        return;
    }
    // Ends editing so that the last input is settled before anything is read.
    nameTF()->resignFirstResponder();
    licenseNumberTF()->resignFirstResponder();
    // The plate is taken before sending, so the answer uses it even if the field changes
    // meanwhile.
    const std::string plate = plateText();
    if (const auto missing = firstMissing()) {
        showText(*missing);
        return;
    }
    // Set just before sending, and cleared by the request's ended callback.
    checking_ = true;
    auto& form = *writeInsurHttp_->parameter();
    form.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    form.setCarPlate(core::Value(plate));
    send(writeInsurHttp_, {.valid =
                               [this, plate](ZQWriteInsurHttp& answered) {
                                   // The answer's Step chooses the next screen.
                                   jumpPageWithStep(answered.resultModel()->Step().stringValue(), plate);
                               },
                           .ended = [this] { checking_ = false; }});
}

ZQCarRoadValues ZQWriteInformationVC::carRoadValues() const
{
    // The date rows are read as shown; both callers check them with missingDate first.
    ZQCarRoadValues values;
    values.name = core::Value(nameTF()->text());
    values.strongInsurTime = core::Value(strongInsurLB()->text());
    values.businessTime = core::Value(businessInsurLB()->text());
    values.City = City;
    values.Price = Price;
    values.InsuranceCompanyID = InsuranceCompanyID;
    // The list pointers are shared, not duplicated, so the car screens see the quote detail's
    // lists.
    values.insuranceAry = insuranceAry;
    values.InsuranceIDArray = InsuranceIDArray;
    return values;
}

void ZQWriteInformationVC::jumpPageWithStep(const std::string& step, const std::string& licenseNumber)
{
    // The member may have gone on without a plate while the check was on its way.
    if (!isInFront()) {
        return;
    }
    ZQCarRoadValues values = carRoadValues();
    // The plate is the one that was checked, not the field's current text.
    values.CarPlate = core::Value(licenseNumber);
    if (step == "2") {
        auto form = std::make_shared<ZQCarMessageVC>();
        form->values = values;
        // Only the car data form reached through the plate check receives paritiy.
        form->values.paritiy = paritiy;
        pushNewViewController(form);
        return;
    }
    // The car-model list gets the values without paritiy; any step other than "2" or "3" does
    // nothing.
    if (step == "3") {
        auto models = std::make_shared<ZQCarModelVC>();
        models->values = values;
        pushNewViewController(models);
    }
}

void ZQWriteInformationVC::noLicenseAction()
{
    if (!isInFront()) {
        return;
    }
    // Without a plate, only the dates and then the name are checked; the city and the plate are
    // not.
    auto missing = missingDate();
    if (!missing && nameTF()->text().empty()) {
        missing = "请输入姓名";
    }
    if (missing) {
        showText(*missing);
        return;
    }
    auto form = std::make_shared<ZQCarMessageVC>();
    form->values = carRoadValues();
    // The form gets the values with neither a plate nor paritiy.
    pushNewViewController(form);
}
