#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

// Text measurement with one fixed rule, so that every width that depends on
// a text is the same on every machine:
//   - a wide character (CJK ideographs and punctuation, kana, hangul,
//     full-width forms, emoji) is exactly as wide as the font size;
//   - any other character is half the font size wide, bold or not;
//   - a line is ceil(1.2 x font size) high;
//   - wrapping breaks between characters (never inside one) when the next
//     character would pass the width; a line break always breaks.
namespace ui::textmeasure {

[[nodiscard]] bool isWide(char32_t codePoint);
[[nodiscard]] double characterWidth(char32_t codePoint, const Font& font);
[[nodiscard]] double lineHeight(const Font& font);
// Width of the text on one line (line breaks ignored).
[[nodiscard]] double width(std::string_view text, const Font& font);
// The lines the text takes within `maxWidth` (no limit when 0 or less).
[[nodiscard]] std::vector<std::string> wrap(std::string_view text, const Font& font, double maxWidth);
// How many lines wrap() makes of the text, without making them (a long
// page's height is its line count).
[[nodiscard]] std::size_t lineCount(std::string_view text, const Font& font, double maxWidth);
// The bounding size within `limit` (a zero dimension means no limit),
// with at most `maxLines` lines (0: any number).
[[nodiscard]] Size boundingSize(std::string_view text, const Font& font, Size limit, int maxLines = 0);

} // namespace ui::textmeasure
