#include "platform/ui/TextInput.h"

#include "platform/core/Text.h"

#include <algorithm>

namespace ui {

void TextInput::setText(std::string text)
{
    text_ = std::move(text);
    selection_ = endOf(text_);
    didSetText();
}

void TextInput::setSelectedRange(TextRange range)
{
    const std::size_t start = characterBoundary(text_, range.location);
    const std::size_t end = std::max(start, characterBoundary(text_, range.location + range.length));
    selection_ = {start, end - start};
}

void TextInput::applyReplacement(TextRange range, const std::string& replacement)
{
    const std::size_t start = std::min(range.location, core::text::utf16Length(text_));
    text_ = replaceRange(text_, range, replacement);
    selection_ = {start + core::text::utf16Length(replacement), 0};
}

std::string TextInput::editingWords(bool editing) const
{
    if (!editing) {
        return {};
    }
    if (selection_.length > 0) {
        return "editing selected " + std::to_string(selection_.location) + "+" + std::to_string(selection_.length);
    }
    return selection_ == endOf(text_) ? "editing" : "editing caret " + std::to_string(selection_.location);
}

bool TextInput::typeText(const std::string& text)
{
    bool changed = false;
    for (const auto& key : keysOf(text)) {
        changed = replaceText(selection_, key) || changed;
    }
    return changed;
}

bool TextInput::paste(const std::string& text) { return replaceText(selection_, text); }

bool TextInput::deleteBackward()
{
    const TextRange range = selection_.length > 0 ? selection_ : characterBefore(text_, selection_.location);
    return range.length > 0 && replaceText(range, "");
}

} // namespace ui
