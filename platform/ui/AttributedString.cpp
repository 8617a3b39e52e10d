/*
 * Builds styled runs by copy-and-modify and answers per-unit looks by scanning them. For colour,
 * font, line spacing and strike colour, the latest run that sets the look wins. Strikethrough
 * itself is on if any covering run sets it. markedText turns the struck UTF-16 unit ranges into ~~
 * spans.
 */
#include "platform/ui/AttributedString.h"

#include "platform/core/Text.h"

namespace ui {

AttributedString::Run AttributedString::Run::over(std::size_t location, std::size_t length)
{
    Run run;
    run.location = location;
    run.length = length;
    return run;
}

AttributedString::Run AttributedString::Run::withColor(Color value) const
{
    // Each modifier returns a changed copy, so a chain like Run::over(2, 5).struck() leaves the
    // original run as it was.
    Run run = *this;
    run.color = value;
    return run;
}

AttributedString::Run AttributedString::Run::withFont(Font value) const
{
    Run run = *this;
    run.font = value;
    return run;
}

AttributedString::Run AttributedString::Run::struck(std::optional<Color> lineColor) const
{
    Run run = *this;
    run.strikethrough = true;
    run.strikethroughColor = lineColor;
    return run;
}

AttributedString::Run AttributedString::Run::withLineSpacing(double value) const
{
    Run run = *this;
    run.lineSpacing = value;
    return run;
}

std::size_t AttributedString::length() const { return core::text::utf16Length(text_); }

template <typename T>
std::optional<T> AttributedString::lookAt(std::size_t unit, std::optional<T> Run::*look) const
{
    // Walks back from the newest run and skips covering runs that leave this look unset. Runs
    // {0,5} red, then {2,2} with only a font, give red at unit 3. Subtracting location, instead of
    // adding location + length, keeps the range test from overflowing.
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
        if (unit >= run->location && unit - run->location < run->length && ((*run).*look)) {
            return (*run).*look;
        }
    }
    return std::nullopt;
}

std::optional<Color> AttributedString::colorAt(std::size_t unit) const { return lookAt(unit, &Run::color); }

std::optional<Font> AttributedString::fontAt(std::size_t unit) const { return lookAt(unit, &Run::font); }

std::optional<double> AttributedString::lineSpacingAt(std::size_t unit) const
{
    return lookAt(unit, &Run::lineSpacing);
}

std::optional<Color> AttributedString::strikethroughColorAt(std::size_t unit, Color textColor) const
{
    bool struck = false;
    // Any covering run with the flag strikes the unit; a later run without the flag doesn't
    // unstrike it.
    for (const auto& run : runs_) {
        struck = struck || (run.strikethrough && unit >= run.location && unit - run.location < run.length);
    }
    if (!struck) {
        return std::nullopt;
    }
    if (auto own = lookAt(unit, &Run::strikethroughColor)) {
        return own;
    }
    return colorAt(unit).value_or(textColor);
}

std::string AttributedString::struckWords() const
{
    return hasStrikethrough() ? "struck " + markedText() : std::string();
}

bool AttributedString::hasStrikethrough() const
{
    for (const auto& run : runs_) {
        // A struck run of zero length counts as no strike.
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
        // The index stops at the text's length, so a run reaching past the end marks only the
        // units that exist.
        for (std::size_t i = run.location; run.strikethrough && i < run.location + run.length && i < units; ++i) {
            struck[i] = true;
        }
    }
    std::string out;
    std::size_t i = 0;
    // Groups consecutive units with the same mark: "ab" with unit 1 struck gives "a~~b~~".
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
