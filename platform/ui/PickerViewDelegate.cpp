/*
 * Defaults: no title for any row, and selection news is ignored.
 */
#include "platform/ui/PickerViewDelegate.h"

namespace ui {

std::optional<std::string> PickerViewDelegate::titleForRow(const PickerView&, int, int) { return std::nullopt; }

void PickerViewDelegate::didSelectRow(PickerView&, int, int) {}

} // namespace ui
