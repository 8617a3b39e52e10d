#pragma once

namespace ui {

class PickerView;

// The wheels of a picker and their rows. Held weakly by the picker.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    [[nodiscard]] virtual int numberOfComponentsInPickerView(PickerView& pickerView) = 0;
    [[nodiscard]] virtual int numberOfRowsInComponent(PickerView& pickerView, int component) = 0;
};

} // namespace ui
