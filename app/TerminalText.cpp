#include "app/TerminalText.h"

#include "platform/core/Text.h"

#include <array>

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

} // namespace terminal_text
