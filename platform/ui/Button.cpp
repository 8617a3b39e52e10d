/*
 * Keeps a button's title, title colour, image and background for each control state. The current
 * value falls back to the Normal state's value when the current state sets none. State words and
 * the fitted size are derived from those current values.
 */
#include "platform/ui/Button.h"

#include "platform/ui/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace ui {

Button::Button(Type type) : type_(type)
{
    if (type_ == Type::System) {
        // System buttons start with a blue Normal title colour; other types fall back to white in
        // currentTitleColor.
        slot(ControlState::Normal).titleColor = Color::rgb(0, 122, 255);
    }
}

Button::Button(Type type, Rect frame) : Button(type) { setFrame(frame); }

// The control state's numeric value indexes states_ directly.
const Button::PerState& Button::slot(ControlState state) const { return states_[static_cast<std::size_t>(state)]; }

Button::PerState& Button::slot(ControlState state) { return states_[static_cast<std::size_t>(state)]; }

template <typename Field>
Field Button::pick(Field PerState::*field) const
{
    // An unset value in the current state falls back to Normal; when Normal is unset too, the
    // field's empty value is returned.
    const auto& current = slot(state()).*field;
    if (current) {
        return current;
    }
    return slot(ControlState::Normal).*field;
}

void Button::setTitle(std::optional<std::string> title, ControlState state) { slot(state).title = std::move(title); }

std::optional<std::string> Button::titleForState(ControlState state) const { return slot(state).title; }

void Button::setTitleColor(std::optional<Color> color, ControlState state) { slot(state).titleColor = color; }

std::optional<Color> Button::titleColorForState(ControlState state) const { return slot(state).titleColor; }

void Button::setImage(ImagePtr image, ControlState state) { slot(state).image = std::move(image); }

ImagePtr Button::imageForState(ControlState state) const { return slot(state).image; }

void Button::setBackgroundImage(ImagePtr image, ControlState state) { slot(state).background = std::move(image); }

ImagePtr Button::backgroundImageForState(ControlState state) const { return slot(state).background; }

std::string Button::currentTitle() const { return pick(&PerState::title).value_or(""); }

Color Button::currentTitleColor() const { return pick(&PerState::titleColor).value_or(Color::white()); }

ImagePtr Button::currentImage() const { return pick(&PerState::image); }

ImagePtr Button::currentBackgroundImage() const { return pick(&PerState::background); }

std::string Button::stateWords() const
{
    std::string words = Control::stateWords();
    const auto image = currentImage();
    // An image-only button is named by its image, ahead of the control's own words: image "star"
    // and words "selected" give "image star selected".
    if (currentTitle().empty() && image) {
        words = "image " + image->name() + (words.empty() ? "" : " " + words);
    }
    return words;
}

Size Button::sizeThatFits(Size) const
{
    const auto image = currentImage();
    const Size imageSize = image ? image->size() : Size{};
    // The title width is rounded up to whole points. An empty title adds no line height, so an
    // image-only button is as tall as its image plus insets. The offered size is ignored.
    const double titleWidth = std::ceil(textmeasure::width(currentTitle(), font_));
    const double titleHeight = currentTitle().empty() ? 0 : textmeasure::lineHeight(font_);
    return {imageSize.width + titleWidth + contentInsets_.left + contentInsets_.right,
            std::max(imageSize.height, titleHeight) + contentInsets_.top + contentInsets_.bottom};
}

} // namespace ui
