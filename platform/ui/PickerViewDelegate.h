#pragma once

#include <optional>
#include <string>

namespace ui {

class PickerView;

// The titles of a picker's rows and the news of a wheel turned by the
// user. Every operation is optional. Held weakly by the picker.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    [[nodiscard]] virtual std::optional<std::string> titleForRow(const PickerView& pickerView, int row, int component);
    // Only when the user turns a wheel, not when code selects a row.
    virtual void didSelectRow(PickerView& pickerView, int row, int component);
};

} // namespace ui
