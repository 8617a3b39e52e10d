#pragma once

#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/Toolbar.h"
#include "quote/ZQCarRoadValues.h"
#include "shell/ZQDateWheel.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// "填写车辆信息": the car an order is for, as its registration certificate
// gives it: brand and model, identification code, engine number and the
// date of first registration. "下一步" hands the car and the values the
// form was opened with to the car-model list.
class ZQCarMessageVC : public ZQViewController, public ui::TextFieldDelegate {
public:
    ZQCarMessageVC();
    [[nodiscard]] std::string className() const override { return "ZQCarMessageVC"; }

    void viewDidLoad() override;

    // Ends editing and raises the date picker.
    void selectTimeAction();
    // The picture that shows where the certificate names brand and model.
    void showCarBrand();
    void showDateSelector();
    void hideDatePicker();
    void datePickerValueChanged();
    // "完成": the date on the wheel becomes the registration date.
    void datesFinished();
    // Also closes the picker and the help picture.
    void clearKeyboard() override;
    // Takes the picture off the dimmed background and lets it go back.
    void closeReminder();
    // "下一步".
    void setRightAction();

    [[nodiscard]] bool textFieldShouldBeginEditing(ui::TextField& field) override;
    [[nodiscard]] bool textFieldShouldReturn(ui::TextField& field) override;

    // The values the opener hands on; `values.CarPlate` is the plate.
    ZQCarRoadValues values;

    [[nodiscard]] ui::Label* nameLB() const { return nameLB_.lock().get(); }
    [[nodiscard]] ui::TextField* brandTextField() const { return brandTextField_.lock().get(); }
    [[nodiscard]] ui::TextField* carTextField() const { return carTextField_.lock().get(); }
    [[nodiscard]] ui::TextField* engineTextField() const { return engineTextField_.lock().get(); }
    [[nodiscard]] ui::Label* timeLB() const { return timeLB_.lock().get(); }
    [[nodiscard]] ui::Toolbar* toolBar() const { return wheel_->toolBar(); }
    [[nodiscard]] ui::DatePicker* datePicker() const { return wheel_->datePicker(); }
    // The registration date taken with "完成", "yyyy-MM-dd"; empty until then.
    [[nodiscard]] const std::string& dateStr() const { return dateStr_; }

private:
    void siteUI();
    void dateSelectorInit();
    void dimBackground();
    // The identification code in upper case as it is typed.
    void carTextChanged();

    std::weak_ptr<ui::Label> nameLB_;
    std::weak_ptr<ui::TextField> brandTextField_;
    std::weak_ptr<ui::TextField> carTextField_;
    std::weak_ptr<ui::TextField> engineTextField_;
    std::weak_ptr<ui::Label> timeLB_;
    std::unique_ptr<ZQDateWheel> wheel_;
    std::string dateStr_;
};
