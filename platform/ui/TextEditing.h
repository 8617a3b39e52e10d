#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ui {

// A range of a text in UTF-16 units, as the phone's delegates see it.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

enum class KeyboardType { Default, NumberPad, PhonePad, DecimalPad, EmailAddress, ASCIICapable, URL };
enum class ReturnKeyType { Default, Go, Next, Done, Search, Send };

// The keyboard a text input asks for.
struct TextInputTraits {
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    bool secureTextEntry = false;
};

// The text with the range replaced (ranges past the end are cut to it).
[[nodiscard]] std::string replaceRange(const std::string& text, TextRange range, const std::string& replacement);
// The range at the end of the text where typing goes (the caret is kept at the end).
[[nodiscard]] TextRange endOf(const std::string& text);
// The range of the last character (empty for an empty text), for the delete key.
[[nodiscard]] TextRange lastCharacterOf(const std::string& text);
// The characters of a text one by one, as keys (a pair of surrogate units stays one key).
[[nodiscard]] std::vector<std::string> keysOf(const std::string& text);

} // namespace ui
