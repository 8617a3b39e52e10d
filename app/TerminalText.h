#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts from the app or from a person, made fit to print on a terminal.
namespace terminal_text {

// The text with every control character but the line feed (C0, DEL and
// the C1 range) and every byte that is not UTF-8 written as a visible
// escape ("\x1b", "\r", "\u009b", "\xff"), so no text can move the cursor,
// change colours or retitle the terminal.
[[nodiscard]] std::string escaped(std::string_view text);

// At most `limit` bytes of the text, cut before a character, with "…"
// after it when it was cut.
[[nodiscard]] std::string shortened(std::string_view text, std::size_t limit);

// The text shortened to `limit` bytes, between double quotes.
[[nodiscard]] std::string quoted(std::string_view text, std::size_t limit);

} // namespace terminal_text
