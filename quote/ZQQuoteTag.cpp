/*
 * Frames and shows the small tags of the quote screens, and does nothing for a null button.
 */
#include "quote/ZQQuoteTag.h"

void styleQuoteTag(ui::Button* tag)
{
    if (!tag) {
        return;
    }
    tag->layer().setCornerRadius(3);
    tag->layer().setBorderWidth(1);
    tag->layer().setBorderColor(ui::Color::rgb(103, 103, 103));
}

void showQuoteTag(ui::Button* tag, const std::optional<std::string>& title)
{
    if (!tag) {
        return;
    }
    tag->setHidden(!title);
    if (title) {
        tag->setTitle(*title, ui::ControlState::Normal);
    }
}
