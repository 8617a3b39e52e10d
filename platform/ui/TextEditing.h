#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A range of a text in UTF-16 units, as the phone's delegates see it.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The keyboards a text input may ask for: letters (Default, ASCIICapable
// without other scripts, EmailAddress and URL with their symbols), digits
// and punctuation on the letter keyboard's second page
// (NumbersAndPunctuation), and the pads (NumberPad digits only, DecimalPad
// with a decimal point, PhonePad with + * #, NamePhonePad letters beside
// the phone keys).
enum class KeyboardType {
    Default,
    NumberPad,
    PhonePad,
    DecimalPad,
    EmailAddress,
    ASCIICapable,
    URL,
    NumbersAndPunctuation,
    NamePhonePad,
};
enum class ReturnKeyType { Default, Go, Next, Done, Search, Send };

// The keyboard a text input asks for.
struct TextInputTraits {
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    bool secureTextEntry = false;
};

// The text with the range replaced (ranges past the end are cut to it).
[[nodiscard]] std::string replaceRange(const std::string& text, TextRange range, const std::string& replacement);
// The empty range at the end of the text.
[[nodiscard]] TextRange endOf(const std::string& text);
// The unit, kept within the text and moved back off the middle of a
// character (a pair of surrogate units).
[[nodiscard]] std::size_t characterBoundary(const std::string& text, std::size_t unit);
// The range of the character before the unit (empty at the start), for
// the delete key.
[[nodiscard]] TextRange characterBefore(const std::string& text, std::size_t unit);
// The characters of a text one by one, as keys (a pair of surrogate units stays one key).
[[nodiscard]] std::vector<std::string> keysOf(const std::string& text);
// The first key of a non-empty text (as keysOf gives it), read from its start alone.
[[nodiscard]] std::string firstKey(std::string_view text);

} // namespace ui
