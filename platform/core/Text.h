#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts are UTF-8 inside. Lengths and cuts follow the phone's texts, which
// count UTF-16 code units; a cut never splits a character.
namespace core::text {

[[nodiscard]] std::size_t utf16Length(std::string_view utf8);
// The first `units` UTF-16 units; a character that would be split is left out.
[[nodiscard]] std::string utf16Prefix(std::string_view utf8, std::size_t units);
// `length` units from `start`; a character split at either end is left out.
[[nodiscard]] std::string utf16Substring(std::string_view utf8, std::size_t start, std::size_t length);
// Lengths and cuts by characters (code points), where a text's limit or
// mask counts what a person reads as characters.
[[nodiscard]] std::size_t characterCount(std::string_view utf8);
// `count` characters from the character `start` (fewer at the text's end).
[[nodiscard]] std::string characterSubstring(std::string_view utf8, std::size_t start, std::size_t count);
// Whether the text is valid UTF-8: no truncated or overlong sequence, no
// surrogate, nothing above U+10FFFF.
[[nodiscard]] bool isValidUtf8(std::string_view text);
// The bytes of the text before its first that is not UTF-8 (a byte that
// starts or continues no character as isValidUtf8 reads them); its size
// when it is valid.
[[nodiscard]] std::size_t validUtf8Length(std::string_view text);
// The text with its first character in upper case (ASCII letters only change).
[[nodiscard]] std::string capitalizeFirst(std::string_view text);
[[nodiscard]] std::string toUpperAscii(std::string_view text);
[[nodiscard]] std::string toLowerAscii(std::string_view text);
[[nodiscard]] std::string trim(std::string_view text);
[[nodiscard]] inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The text with every control character (C0, DEL and the C1 range) and
// every byte that is not UTF-8 written as a visible escape ("\x1b", "\r",
// "\u009b", "\xff"), so no text can move a terminal's cursor, change its
// colours or start a line of its own. Line feeds stay when `keepLineFeeds`.
[[nodiscard]] std::string escapeControls(std::string_view text, bool keepLineFeeds);
// As escapeControls (line feeds escaped too), and every blank but the space
// (a no-break or ideographic space, a zero-width one) written as its code
// point ("\u3000"), so a name that holds one cannot pass for another.
[[nodiscard]] std::string escapeControlsAndBlanks(std::string_view text);

// Whether the text is blank: empty, or every character a blank of some kind
// (a space or line break of any script, a no-break or ideographic space, a
// zero-width space or joiner, a byte-order mark). A byte that is not UTF-8
// is no blank.
[[nodiscard]] bool isBlank(std::string_view text);
// Whether the text holds a character isBlank takes for a blank; a byte
// that is not UTF-8 is none.
[[nodiscard]] bool hasBlankCharacter(std::string_view text);
// Whether the text holds a control character: C0 (a zero byte among them),
// DEL or the C1 range.
[[nodiscard]] bool hasControlCharacter(std::string_view text);

// Appends the code point written in UTF-8 (one to four bytes); a code point
// that is no character (a surrogate, or above U+10FFFF) is written as U+FFFD.
void appendUtf8(std::string& out, char32_t code);

// At most `limit` bytes of the text, cut before a character, with "…"
// after it when it was cut.
[[nodiscard]] std::string shortened(std::string_view text, std::size_t limit);

// The text without the UTF-8 byte-order mark that some editors write before
// a file's first line; the text as it is when it has none.
[[nodiscard]] std::string_view withoutByteOrderMark(std::string_view text);
// A line without the carriage return that ends it in a file written with
// CR LF line ends; the line as it is when it has none.
[[nodiscard]] std::string_view withoutCarriageReturn(std::string_view line);

} // namespace core::text
