/*
 * Measures UTF-8 text by the fixed width rule. Each character is decoded, classed as wide or not,
 * and its width added in font units. wrap builds the lines, and lineCount counts them the same way
 * without building strings. boundingSize clips the wrapped lines to a line limit and a height
 * before taking the widest.
 */
#include "platform/ui/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace ui::textmeasure {

namespace {

// Decodes one UTF-8 character at `pos`, moving past it; a broken byte
// counts as one character of its own.
char32_t next(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t cp = lead;
    // The lead byte sets how many continuation bytes follow; they are not checked, and a sequence
    // cut off by the text's end yields what was read.
    if (lead >= 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
    } else if (lead >= 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
    }
    ++pos;
    for (int i = 0; i < extra && pos < text.size(); ++i, ++pos) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos]) & 0x3Fu);
    }
    return cp;
}

} // namespace

bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

double characterWidth(char32_t codePoint, const Font& font) { return isWide(codePoint) ? font.size : font.size / 2; }

double lineHeight(const Font& font) { return std::ceil(font.size * 1.2); }

double width(std::string_view text, const Font& font)
{
    double total = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = next(text, pos);
        // Line breaks add no width.
        if (cp != U'\n') {
            total += characterWidth(cp, font);
        }
    }
    return total;
}

std::vector<std::string> wrap(std::string_view text, const Font& font, double maxWidth)
{
    // Starts with one empty line, so empty text gives one line and a text ending in a line break
    // gives an empty last line.
    std::vector<std::string> lines(1);
    double current = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t cp = next(text, pos);
        if (cp == U'\n') {
            lines.emplace_back();
            current = 0;
            continue;
        }
        const double w = characterWidth(cp, font);
        // A character moves to a new line only when the current one holds something, so a
        // character wider than maxWidth sits alone. Example: size 10, maxWidth 25: "abcdef" gives
        // "abcde" (25, not past) and "f".
        if (maxWidth > 0 && current > 0 && current + w > maxWidth) {
            lines.emplace_back();
            current = 0;
        }
        lines.back().append(text.substr(start, pos - start));
        current += w;
    }
    return lines;
}

std::size_t lineCount(std::string_view text, const Font& font, double maxWidth)
{
    // A character is half the font's size wide or all of it: widths are
    // counted in halves, and a plain ASCII byte takes the short road, as a
    // page's text may run to megabytes.
    const double half = font.size / 2;
    // room is maxWidth in half-widths, or 0 (no wrapping) when either width or size is not
    // positive; size 10 and maxWidth 25 give room 5, the same break as in wrap.
    const double room = maxWidth > 0 && half > 0 ? maxWidth / half : 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t lines = 1;
    std::size_t current = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t width = 1;
        if (bytes[pos] < 0x80) {
            if (bytes[pos++] == '\n') {
                ++lines;
                current = 0;
                continue;
            }
        } else {
            // A non-ASCII byte goes through next, which moves pos past the whole character.
            width = isWide(next(text, pos)) ? 2 : 1;
        }
        if (room > 0 && current > 0 && static_cast<double>(current + width) > room) {
            ++lines;
            current = 0;
        }
        current += width;
    }
    return lines;
}

Size boundingSize(std::string_view text, const Font& font, Size limit, int maxLines)
{
    if (text.empty()) {
        return {0, 0};
    }
    auto lines = wrap(text, font, limit.width);
    if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines) {
        lines.resize(static_cast<std::size_t>(maxLines));
    }
    const double line = lineHeight(font);
    if (limit.height > 0) {
        const auto fitting = std::max<std::size_t>(1, static_cast<std::size_t>(limit.height / line));
        lines.resize(std::min(lines.size(), fitting));
    }
    double widest = 0;
    for (const auto& l : lines) {
        widest = std::max(widest, width(l, font));
    }
    return {widest, line * static_cast<double>(lines.size())};
}

} // namespace ui::textmeasure
