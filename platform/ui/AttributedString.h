#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

// A text with looks over ranges (UTF-16 units, as the phone counts).
class AttributedString {
public:
    struct Run {
        std::size_t location = 0;
        std::size_t length = 0;
        std::optional<Color> color;
        std::optional<Font> font;
        bool strikethrough = false;
        friend bool operator==(const Run&, const Run&) = default;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text) : text_(std::move(text)) {}

    [[nodiscard]] const std::string& string() const { return text_; }
    [[nodiscard]] const std::vector<Run>& runs() const { return runs_; }
    void addRun(Run run) { runs_.push_back(run); }
    // Whether any run strikes through part of the text.
    [[nodiscard]] bool hasStrikethrough() const;
    // The text with struck-through parts marked as ~~part~~.
    [[nodiscard]] std::string markedText() const;

    friend bool operator==(const AttributedString&, const AttributedString&) = default;

private:
    std::string text_;
    std::vector<Run> runs_;
};

} // namespace ui
