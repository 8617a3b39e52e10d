#pragma once

#include "platform/ui/TextEditing.h"

#include <string>

namespace ui {

class TextView;

// What a text view asks its delegate (held weakly); answers default to yes.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    [[nodiscard]] virtual bool textViewShouldBeginEditing(TextView& view);
    virtual void textViewDidBeginEditing(TextView& view);
    virtual void textViewDidEndEditing(TextView& view);
    [[nodiscard]] virtual bool textViewShouldChangeText(TextView& view, TextRange range, const std::string& replacement);
    virtual void textViewDidChange(TextView& view);
};

} // namespace ui
