#pragma once

#include "platform/ui/TextEditing.h"

#include <string>

namespace ui {

class TextField;

// What a text field asks its delegate (held weakly). Every answer
// defaults to yes and every notice to nothing.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    [[nodiscard]] virtual bool textFieldShouldBeginEditing(TextField& field);
    virtual void textFieldDidBeginEditing(TextField& field);
    virtual void textFieldDidEndEditing(TextField& field);
    [[nodiscard]] virtual bool textFieldShouldChangeCharacters(TextField& field, TextRange range,
                                                               const std::string& replacement);
    [[nodiscard]] virtual bool textFieldShouldReturn(TextField& field);
    [[nodiscard]] virtual bool textFieldShouldClear(TextField& field);
};

} // namespace ui
