#pragma once

#include "api/endpoints/ZQWriteInsurHttp.h"
#include "order/ZQProvinceKeyPad.h"
#include "platform/core/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "quote/ZQCarRoadValues.h"
#include "shell/ZQDateWheel.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// The insured-information form "填写投保信息", the first screen of order
// writing: the plate (a province key and six letters or digits), the car
// owner's name and the start dates of the compulsory and the commercial
// cover. "下一步" checks the plate with the service, whose answer sends the
// member on to the car data form or straight to the car-model list; a car
// without a plate goes to the car data form without the check. The quote
// travels on with the member.
class ZQWriteInformationVC : public ZQViewController, public ui::TextFieldDelegate {
public:
    // The plate after its province key: letters and digits.
    static constexpr std::size_t kPlateLength = 6;
    static constexpr const char* kStrongPrompt = "请选择交强险起期";
    static constexpr const char* kBusinessPrompt = "请选择商业险起期";

    ZQWriteInformationVC();
    [[nodiscard]] std::string className() const override { return "ZQWriteInformationVC"; }

    void viewDidLoad() override;

    // "下一步": the checks, then the plate check.
    void rightNavAction();
    // Opens the car screen that the plate check's `Step` calls for: "2" the
    // car data form, "3" the car-model list; any other step nothing.
    void jumpPageWithStep(const std::string& step, const std::string& licenseNumber);
    // The car without a plate: the car data form, without the plate check.
    void noLicenseAction();
    // The city row: the city is the quote's, so nothing happens.
    void selectCity() {}
    // The province button: shows the key pad, or hides it when it shows.
    void licenseCityAction();
    void onProvinceBtnClick(const std::string& province);
    // The date rows: the wheel for the compulsory or the commercial cover.
    void selectStrongInsurTime();
    void selectBusinessInsurTime();
    void showDateSelector();
    void hideDatePicker();
    void datePickerValueChanged();
    // "完成": the date last chosen on the wheel goes into the row it was opened for.
    void dateFinished();
    // Also closes the wheel without taking its date.
    void clearKeyboard() override;
    // Puts the dimmed background back behind the form.
    void closeReminder();
    // The plate field shows its buffer in capitals after every editing event.
    void licenseNumberChanged();

    [[nodiscard]] bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                                       const std::string& replacement) override;
    void textFieldDidBeginEditing(ui::TextField& field) override;
    [[nodiscard]] bool textFieldShouldReturn(ui::TextField& field) override;

    // Set by the quote detail: the flow mode ("快速报价").
    core::Value paritiy;
    // The quote city's station id and name, and the car's price as typed.
    core::Value City;
    core::Value cityName;
    core::Value Price;
    // The chosen insurer.
    core::Value InsuranceCompanyID;
    // The chosen coverages (dictionaries) and own add-on item ids: the quote
    // detail's own list objects.
    core::ListPtr insuranceAry;
    core::ListPtr InsuranceIDArray;

    [[nodiscard]] ui::Label* cityLB() const { return cityLB_.lock().get(); }
    [[nodiscard]] ui::Button* lisenceCtiyBtn() const { return lisenceCtiyBtn_.lock().get(); }
    [[nodiscard]] ui::TextField* licenseNumberTF() const { return licenseNumberTF_.lock().get(); }
    [[nodiscard]] ui::TextField* nameTF() const { return nameTF_.lock().get(); }
    [[nodiscard]] ui::Label* strongInsurLB() const { return strongInsurLB_.lock().get(); }
    [[nodiscard]] ui::Label* businessInsurLB() const { return businessInsurLB_.lock().get(); }
    [[nodiscard]] ZQProvinceKeyPad* provinceView() const { return provinceView_.get(); }
    [[nodiscard]] ui::DatePicker* datePicker() const { return wheel_->datePicker(); }
    [[nodiscard]] ui::Toolbar* toolBar() const { return wheel_->toolBar(); }
    [[nodiscard]] const std::shared_ptr<ZQWriteInsurHttp>& writeInsurHttp() const { return writeInsurHttp_; }
    // The plate as typed after the province key, at most six letters or digits.
    [[nodiscard]] const std::string& licenseNumberString() const { return licenseNumberString_; }
    // The date last chosen on the wheel, "yyyy-MM-dd"; empty until it is turned.
    [[nodiscard]] const std::string& dateStr() const { return dateStr_; }
    // Whether the wheel is open for the compulsory cover's date.
    [[nodiscard]] bool strongInsurTime() const { return strongInsurTime_; }
    // Whether the province key pad rests on the bottom of the form.
    [[nodiscard]] bool provinceViewShows() const;

private:
    void siteUI();
    void addNavbarBtn();
    void dateSelectorInit();
    void createProvinceKeyBoradView();
    void bindPlateField();
    // The first check of "下一步" that fails, as its toast; none when the form is complete.
    [[nodiscard]] std::optional<std::string> firstMissing() const;
    // The date rows' own check, shared with the car without a plate.
    [[nodiscard]] std::optional<std::string> missingDate() const;
    [[nodiscard]] std::string plateText() const;
    // The quote and the member's entries as the car screens take them, without the plate.
    [[nodiscard]] ZQCarRoadValues carRoadValues() const;
    static void showDate(ui::Label& row, const std::string& date, const char* prompt);

    std::weak_ptr<ui::Label> cityLB_;
    std::weak_ptr<ui::Button> lisenceCtiyBtn_;
    std::weak_ptr<ui::TextField> licenseNumberTF_;
    std::weak_ptr<ui::TextField> nameTF_;
    std::weak_ptr<ui::Label> strongInsurLB_;
    std::weak_ptr<ui::Label> businessInsurLB_;
    std::shared_ptr<ZQProvinceKeyPad> provinceView_;
    std::unique_ptr<ZQDateWheel> wheel_;
    std::shared_ptr<ZQWriteInsurHttp> writeInsurHttp_;
    std::string licenseNumberString_;
    std::string dateStr_;
    bool strongInsurTime_ = false;
    // A plate check is on its way: "下一步" waits for its answer.
    bool checking_ = false;
};
