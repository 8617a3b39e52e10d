#include "platform/ui/Label.h"

#include "platform/ui/TextMeasure.h"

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
}

Size Label::sizeThatFits(Size limit) const
{
    const Size s = textmeasure::boundingSize(text_, font_, limit, lines_);
    return {std::ceil(s.width), std::ceil(s.height)};
}

std::string Label::stateWords() const
{
    if (attributed_ && attributed_->hasStrikethrough()) {
        return "struck " + attributed_->markedText();
    }
    return {};
}

} // namespace ui
