/*
 * Defaults for every text field delegate call: each question answers yes, so editing, changes,
 * return and clearing go ahead, and each notice does nothing.
 */
#include "platform/ui/TextFieldDelegate.h"

namespace ui {

bool TextFieldDelegate::textFieldShouldBeginEditing(TextField&) { return true; }
void TextFieldDelegate::textFieldDidBeginEditing(TextField&) {}
void TextFieldDelegate::textFieldDidEndEditing(TextField&) {}
bool TextFieldDelegate::textFieldShouldChangeCharacters(TextField&, TextRange, const std::string&) { return true; }
bool TextFieldDelegate::textFieldShouldReturn(TextField&) { return true; }
bool TextFieldDelegate::textFieldShouldClear(TextField&) { return true; }

} // namespace ui
