#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <optional>
#include <string>

namespace ui {

enum class TextAlignment { Left, Center, Right };

// A text on the screen. Labels take no touches by default.
class Label : public View {
public:
    Label();
    explicit Label(Rect frame);
    [[nodiscard]] std::string className() const override { return "Label"; }

    [[nodiscard]] const std::string& text() const { return text_; }
    // Setting the text drops an attributed text.
    void setText(std::string text);
    [[nodiscard]] const std::optional<AttributedString>& attributedText() const { return attributed_; }
    // Setting an attributed text sets the plain text to its string, and the
    // font and colour to those it gives its first character.
    void setAttributedText(std::optional<AttributedString> text);
    [[nodiscard]] Font font() const { return font_; }
    void setFont(Font font) { font_ = font; }
    [[nodiscard]] Color textColor() const { return color_; }
    void setTextColor(Color color) { color_ = color; }
    [[nodiscard]] TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    // 0: as many lines as the text needs.
    [[nodiscard]] int numberOfLines() const { return lines_; }
    void setNumberOfLines(int lines) { lines_ = lines; }

    [[nodiscard]] Size sizeThatFits(Size limit) const override;
    [[nodiscard]] std::string displayText() const override { return text_; }
    [[nodiscard]] std::string stateWords() const override;

private:
    std::string text_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::system(17);
    Color color_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    int lines_ = 1;
};

} // namespace ui
