#include "app/TerminalText.h"

#include "platform/core/Text.h"

#include <array>
#include <string>

namespace terminal_text {

namespace {

// The blanks a text may be padded with, as UTF-8.
constexpr std::array<std::string_view, 5> kBlanks{" ", "\t", "\u00a0", "\u3000", "\n"};

// The length of the blank the text starts with (`atEnd`: ends with), or 0.
std::size_t blankAt(std::string_view text, bool atEnd)
{
    for (const auto blank : kBlanks) {
        if (atEnd ? text.ends_with(blank) : text.starts_with(blank)) {
            return blank.size();
        }
    }
    return 0;
}

} // namespace

std::string escaped(std::string_view text) { return core::text::escapeControls(text, true); }

std::string shortened(std::string_view text, std::size_t limit) { return core::text::shortened(text, limit); }

std::string quoted(std::string_view text, std::size_t limit) { return "\"" + shortened(text, limit) + "\""; }

std::string_view unpadded(std::string_view text)
{
    while (const auto blank = blankAt(text, false)) {
        text.remove_prefix(blank);
    }
    while (const auto blank = blankAt(text, true)) {
        text.remove_suffix(blank);
    }
    return text;
}

bool sameUnpadded(std::string_view shown, std::string_view asked)
{
    const auto words = unpadded(asked);
    return !words.empty() && unpadded(shown) == words;
}

bool endsInPartialCharacter(std::string_view text)
{
    // A character takes at most four bytes: its first byte lies within
    // the last three when the rest is missing.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue; // a byte inside a character
        }
        const std::size_t length = (byte & 0xE0) == 0xC0   ? 2
                                   : (byte & 0xF0) == 0xE0 ? 3
                                   : (byte & 0xF8) == 0xF0 ? 4
                                                           : 1;
        return back < length;
    }
    return false;
}

std::string counted(std::size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

} // namespace terminal_text
