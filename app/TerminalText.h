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

// The text without the blanks at either end: spaces, tabs, line feeds,
// the no-break space and the ideographic space (" 请选择城市" is
// "请选择城市").
[[nodiscard]] std::string_view unpadded(std::string_view text);

// Whether the texts read the same once the blanks at either end are left
// out of both; a blank `asked` matches nothing.
[[nodiscard]] bool sameUnpadded(std::string_view shown, std::string_view asked);

// Whether the text ends in the first bytes of a UTF-8 character whose
// last bytes are missing, as a line a terminal cut short does.
[[nodiscard]] bool endsInPartialCharacter(std::string_view text);

// The count with the word for one or for more: "1 wheel", "3 wheels".
[[nodiscard]] std::string counted(std::size_t count, std::string_view one, std::string_view many);

} // namespace terminal_text
