/*
 * A text view that keeps its plain text and optional attributed text in step, and sizes itself
 * with the text measurer.
 */
#include "platform/ui/Label.h"

#include "platform/ui/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace ui {

Label::Label() { setUserInteractionEnabled(false); }

Label::Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::setText(std::string text)
{
    text_ = std::move(text);
    attributed_.reset();
}

void Label::setAttributedText(std::optional<AttributedString> text)
{
    attributed_ = std::move(text);
    text_ = attributed_ ? attributed_->string() : std::string();
    if (attributed_) {
        // Attributes missing at index 0 leave the current font or colour in place.
        font_ = attributed_->fontAt(0).value_or(font_);
        color_ = attributed_->colorAt(0).value_or(color_);
    }
}

Size Label::sizeThatFits(Size limit) const
{
    const Size s = textmeasure::boundingSize(text_, font_, limit, lines_);
    const double spacing = attributed_ ? attributed_->lineSpacingAt(0).value_or(0) : 0;
    // Counts lines by rounding height over line height, then adds spacing between lines: height
    // 60, line height 20 and spacing 4 give 3 lines and height 68.
    const double lines = std::round(s.height / textmeasure::lineHeight(font_));
    return {std::ceil(s.width), std::ceil(s.height + spacing * std::max(lines - 1, 0.0))};
}

std::string Label::stateWords() const { return attributed_ ? attributed_->struckWords() : std::string(); }

} // namespace ui
