#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextEditing.h"

#include <cstddef>
#include <optional>
#include <string>

namespace ui {

// The editing side that text fields and text views share: the text, its
// looks, the keyboard it asks for, and what the person does with the
// keyboard. Each change asks the input's delegate first (replaceText).
class TextInput {
public:
    virtual ~TextInput() = default;

    [[nodiscard]] const std::string& text() const { return text_; }
    // From code: no event and no delegate call; the caret goes to the end.
    void setText(std::string text);
    // The caret (an empty range) or the selected text, in UTF-16 units:
    // typing and pasting replace it, the delete key takes it or the
    // character before the caret. Each change leaves the caret after what
    // it put in.
    [[nodiscard]] TextRange selectedRange() const { return selection_; }
    // Kept within the text and off the middle of a character.
    void setSelectedRange(TextRange range);
    [[nodiscard]] Font font() const { return font_; }
    void setFont(Font font) { font_ = font; }
    [[nodiscard]] Color textColor() const { return color_; }
    void setTextColor(Color color) { color_ = color; }
    [[nodiscard]] TextInputTraits& traits() { return traits_; }
    [[nodiscard]] const TextInputTraits& traits() const { return traits_; }
    void setKeyboardType(KeyboardType type) { traits_.keyboardType = type; }
    void setReturnKeyType(ReturnKeyType type) { traits_.returnKeyType = type; }
    void setSecureTextEntry(bool secure) { traits_.secureTextEntry = secure; }

    // Typing sends one key at a time; pasting sends the whole text at once;
    // each returns whether the text changed (the delegate may refuse, and
    // an input that is not first responder takes nothing).
    bool typeText(const std::string& text);
    bool paste(const std::string& text);
    bool deleteBackward();
    virtual void pressReturn() = 0;

protected:
    explicit TextInput(Font font) : font_(font) {}
    // Asks the delegate, replaces (applyReplacement), then tells of the
    // change; true when changed.
    virtual bool replaceText(TextRange range, const std::string& replacement) = 0;
    // Puts the replacement in and the caret after it.
    void applyReplacement(TextRange range, const std::string& replacement);
    // Words for renderings: "" when not editing, else "editing" with where
    // the caret is when not at the end ("editing caret 2", "editing
    // selected 1+3").
    [[nodiscard]] std::string editingWords(bool editing) const;
    // Runs after the text was set from code.
    virtual void didSetText() {}
    // The text's length in UTF-16 units, kept as it changes.
    [[nodiscard]] std::size_t textUnits() const { return units_; }

private:
    // The bytes of the text's last `units` units when the text is
    // well-formed UTF-8 and they end on a character's start, read from its
    // end alone; nothing otherwise.
    [[nodiscard]] std::optional<std::size_t> bytesOfLast(std::size_t units) const;
    // The units of the text's last character when the text is well-formed
    // UTF-8, read from its end alone; 0 otherwise or when it is empty.
    [[nodiscard]] std::size_t lastCharacterUnits() const;

    std::string text_;
    // The text's length in UTF-16 units, and whether it is well-formed UTF-8:
    // a change at the end of a well-formed text (typing, the delete key)
    // touches the end alone, so that typing a text costs time linear in it.
    std::size_t units_ = 0;
    bool wellFormed_ = true;
    TextRange selection_;
    Font font_;
    Color color_ = Color::black();
    TextInputTraits traits_;
};

} // namespace ui
