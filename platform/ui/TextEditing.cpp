/*
 * Edits and walks UTF-8 strings using UTF-16 unit positions, as TextRange counts them, through
 * core::text helpers.
 */
#include "platform/ui/TextEditing.h"

#include "platform/core/Text.h"

#include <algorithm>

namespace ui {

std::string replaceRange(const std::string& text, TextRange range, const std::string& replacement)
{
    const std::size_t units = core::text::utf16Length(text);
    // Out-of-range input is clamped: with 5 units, range {3, 10} gives start 3 and end 5, and a
    // location past the end appends.
    const std::size_t start = std::min(range.location, units);
    const std::size_t end = std::min(start + range.length, units);
    return core::text::utf16Prefix(text, start) + replacement + core::text::utf16Substring(text, end, units - end);
}

TextRange endOf(const std::string& text) { return {core::text::utf16Length(text), 0}; }

std::size_t characterBoundary(const std::string& text, std::size_t unit)
{
    // Measures the prefix utf16Prefix yields for that unit, so the answer is the boundary where
    // that prefix ends.
    return core::text::utf16Length(core::text::utf16Prefix(text, unit));
}

TextRange characterBefore(const std::string& text, std::size_t unit)
{
    const std::size_t end = characterBoundary(text, unit);
    if (end == 0) {
        return {0, 0};
    }
    // A character outside the basic plane takes two units.
    const std::size_t start = characterBoundary(text, end - 1);
    return {start, end - start};
}

std::string firstKey(std::string_view text)
{
    std::string key = core::text::utf16Prefix(text, 1);
    // An empty one-unit prefix means the first character needs two units, so two are taken.
    return key.empty() ? core::text::utf16Prefix(text, 2) : key;
}

std::vector<std::string> keysOf(const std::string& text)
{
    std::vector<std::string> keys;
    for (std::string_view rest = text; !rest.empty();) {
        keys.push_back(firstKey(rest));
        // Advances by the key's byte length, so each key is one whole character.
        rest.remove_prefix(keys.back().size());
    }
    return keys;
}

} // namespace ui
