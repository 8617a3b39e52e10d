#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

// A text with looks over ranges (UTF-16 units, as the phone counts). Where
// runs overlap, the later run's look holds.
class AttributedString {
public:
    struct Run {
        std::size_t location = 0;
        std::size_t length = 0;
        std::optional<Color> color;
        std::optional<Font> font;
        bool strikethrough = false;
        // The strike line's own colour; the text's colour when unset.
        std::optional<Color> strikethroughColor;
        // Extra room between the lines of the paragraphs the run covers.
        std::optional<double> lineSpacing;

        // A run over `length` units from `location` that sets nothing yet,
        // and the looks it may set: Run::over(2, 5).struck(grey).
        [[nodiscard]] static Run over(std::size_t location, std::size_t length);
        [[nodiscard]] Run withColor(Color value) const;
        [[nodiscard]] Run withFont(Font value) const;
        [[nodiscard]] Run struck(std::optional<Color> lineColor = std::nullopt) const;
        [[nodiscard]] Run withLineSpacing(double value) const;

        friend bool operator==(const Run&, const Run&) = default;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text) : text_(std::move(text)) {}

    [[nodiscard]] const std::string& string() const { return text_; }
    // The length in UTF-16 units (a run over it all: {0, length()}).
    [[nodiscard]] std::size_t length() const;
    [[nodiscard]] const std::vector<Run>& runs() const { return runs_; }
    void addRun(Run run) { runs_.push_back(run); }

    // The looks at one unit, where a run sets them.
    [[nodiscard]] std::optional<Color> colorAt(std::size_t unit) const;
    [[nodiscard]] std::optional<Font> fontAt(std::size_t unit) const;
    [[nodiscard]] std::optional<double> lineSpacingAt(std::size_t unit) const;
    // The colour of the strike line through the unit (none when it is not
    // struck): the run's line colour, else the text's colour there, else
    // `textColor` (the view's).
    [[nodiscard]] std::optional<Color> strikethroughColorAt(std::size_t unit, Color textColor) const;

    // Whether any run strikes through part of the text.
    [[nodiscard]] bool hasStrikethrough() const;
    // The text with struck-through parts marked as ~~part~~.
    [[nodiscard]] std::string markedText() const;
    // "struck 原价~~¥1200~~" for renderings; "" when nothing is struck.
    [[nodiscard]] std::string struckWords() const;

    friend bool operator==(const AttributedString&, const AttributedString&) = default;

private:
    // The last run covering the unit that sets the look.
    template <typename T>
    [[nodiscard]] std::optional<T> lookAt(std::size_t unit, std::optional<T> Run::*look) const;

    std::string text_;
    std::vector<Run> runs_;
};

} // namespace ui
