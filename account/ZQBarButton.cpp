/*
 * Builds the bare navigation-bar buttons: a black 14-point titled one and a back arrow sized to
 * its picture.
 */
#include "account/ZQBarButton.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

std::shared_ptr<ui::Button> ZQBarButton::titled(const std::string& title)
{
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 40, 50));
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(ui::Color::black(), ui::ControlState::Normal);
    button->setTitleFont(ui::Font::system(14));
    return button;
}

std::shared_ptr<ui::Button> ZQBarButton::backArrow()
{
    const auto arrow = ui::Image::named("jiantou");
    // A missing picture gives a zero-sized button with no image.
    const ui::Size size = arrow ? arrow->size() : ui::Size{};
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, size.width, size.height));
    button->setImage(arrow, ui::ControlState::Normal);
    return button;
}
