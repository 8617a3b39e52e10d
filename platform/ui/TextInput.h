#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextEditing.h"

#include <string>

namespace ui {

// The editing side that text fields and text views share: the text, its
// looks, the keyboard it asks for, and what the person does with the
// keyboard. Each change asks the input's delegate first (replaceText).
class TextInput {
public:
    virtual ~TextInput() = default;

    [[nodiscard]] const std::string& text() const { return text_; }
    // From code: no event and no delegate call.
    void setText(std::string text) { text_ = std::move(text); }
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
    // Asks the delegate, replaces, then tells of the change; true when changed.
    virtual bool replaceText(TextRange range, const std::string& replacement) = 0;
    void storeText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
    Font font_;
    Color color_ = Color::black();
    TextInputTraits traits_;
};

} // namespace ui
