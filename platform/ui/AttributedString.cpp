#include "platform/ui/AttributedString.h"

#include "platform/core/Text.h"

namespace ui {

bool AttributedString::hasStrikethrough() const
{
    for (const auto& run : runs_) {
        if (run.strikethrough && run.length > 0) {
            return true;
        }
    }
    return false;
}

std::string AttributedString::markedText() const
{
    // Marks each unit range once; overlapping runs merge.
    const std::size_t units = core::text::utf16Length(text_);
    std::vector<bool> struck(units, false);
    for (const auto& run : runs_) {
        for (std::size_t i = run.location; run.strikethrough && i < run.location + run.length && i < units; ++i) {
            struck[i] = true;
        }
    }
    std::string out;
    std::size_t i = 0;
    while (i < units) {
        std::size_t j = i;
        while (j < units && struck[j] == struck[i]) {
            ++j;
        }
        const std::string part = core::text::utf16Substring(text_, i, j - i);
        out += struck[i] ? "~~" + part + "~~" : part;
        i = j;
    }
    return out;
}

} // namespace ui
