#pragma once

#include "account/HZAreaPickerView.h"
#include "account/ZQAreaPickerPanel.h"
#include "api/endpoints/ZQLocationAddHttp.h"
#include "api/endpoints/ZQLocationDeleteHttp.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// Adds a mailing address or changes one: the receiver, the phone, the
// street, the area chosen on the area picker and whether it is the
// default address; "保存" sends it and closes the screen once the service
// takes it.
class ZQMyLocationAddVC : public ZQViewController, public ui::TextFieldDelegate, public HZAreaPickerDelegate {
public:
    static constexpr int kAdd = 0;
    static constexpr int kEdit = 1;
    // A phone text must be longer than this to be sent.
    static constexpr std::size_t kShortestPhone = 11;

    ZQMyLocationAddVC();
    [[nodiscard]] std::string className() const override { return "ZQMyLocationAddVC"; }

    [[nodiscard]] int locationType() const { return locationType_; }
    void setLocationType(int type) { locationType_ = type; }
    // The address being changed (edit only).
    void setData(std::shared_ptr<ListDara> data) { data_ = std::move(data); }

    void viewDidLoad() override;

    // The area control: opens the area picker.
    void actionShowCity();
    // The switch: the default address on or off.
    void setBtnAction();
    // "保存".
    void setRightAction();
    // The toolbar's "完成": the picker's area into the area field.
    void dateFinished();
    // Closes the picker and ends editing (also a tap on the dimmed view).
    void clearKeyboard() override;

    [[nodiscard]] bool textFieldShouldBeginEditing(ui::TextField& field) override;
    [[nodiscard]] bool textFieldShouldReturn(ui::TextField& field) override;

    [[nodiscard]] ui::TextField* nameTextField() const { return nameTextField_.lock().get(); }
    [[nodiscard]] ui::TextField* phoneTextField() const { return phoneTextField_.lock().get(); }
    [[nodiscard]] ui::TextField* diziTextField() const { return diziTextField_.lock().get(); }
    [[nodiscard]] ui::TextField* areaTextField() const { return areaTextField_.lock().get(); }
    [[nodiscard]] ui::Switch* switchBtn() const { return switchBtn_.lock().get(); }
    [[nodiscard]] HZAreaPickerView* locatePicker() const { return panel_.locatePicker(); }
    [[nodiscard]] const std::shared_ptr<ZQLocationAddHttp>& locationAddHttp() const { return locationAddHttp_; }

private:
    void fillFromRecord();
    void addBarButtons();
    void requestAdd();
    void endFieldEditing();

    int locationType_ = kAdd;
    std::shared_ptr<ListDara> data_;
    std::weak_ptr<ui::TextField> nameTextField_;
    std::weak_ptr<ui::TextField> phoneTextField_;
    std::weak_ptr<ui::TextField> diziTextField_;
    std::weak_ptr<ui::TextField> areaTextField_;
    std::weak_ptr<ui::Switch> switchBtn_;
    ZQAreaPickerPanel panel_;
    std::shared_ptr<ZQLocationAddHttp> locationAddHttp_;
};
