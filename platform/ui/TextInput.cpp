#include "platform/ui/TextInput.h"

namespace ui {

bool TextInput::typeText(const std::string& text)
{
    bool changed = false;
    for (const auto& key : keysOf(text)) {
        changed = replaceText(endOf(text_), key) || changed;
    }
    return changed;
}

bool TextInput::paste(const std::string& text) { return replaceText(endOf(text_), text); }

bool TextInput::deleteBackward()
{
    const TextRange range = lastCharacterOf(text_);
    return range.length > 0 && replaceText(range, "");
}

} // namespace ui
