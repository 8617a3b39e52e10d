/*
 * Builds the province key pad as a grid of 31 buttons, nine to a row, spaced evenly across the
 * given width. Each key's title is its province character, and a tap hands that character to the
 * caller's handler.
 */
#include "order/ZQProvinceKeyPad.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/ZQUtils.h"

ZQProvinceKeyPad::ZQProvinceKeyPad(double width, double top, core::Owner owner, KeyHandler tapped)
    : ui::View(ui::Rect(0, top, width, kHeight))
{
    setBackgroundColor(ZQUtils::colorWithHexString("d1d6da"));
    // The keys spread evenly over the width, a gap before each key of a row.
    const int keysWidth = static_cast<int>(kKeyWidth) * kKeysPerRow;
    // With a width of 320, the keys take 243 and the gap is (320−243)/10 = 7 in integer division,
    // so the keys start at x = 7 + 34·column.
    const int gap = (static_cast<int>(width) - keysWidth) / (kKeysPerRow + 1);
    const auto normal = ui::Image::named("keyboard_normall");
    const auto pressed = ui::Image::named("keyboard_hover");
    for (std::size_t i = 0; i < kProvinces.size(); ++i) {
        const int column = static_cast<int>(i) % kKeysPerRow;
        // Rows sit 50 apart starting at 10; 31 keys fill three rows of nine and a last row of
        // four.
        const int row = static_cast<int>(i) / kKeysPerRow;
        auto key = std::make_shared<ui::Button>(
            ui::Button::Type::Custom, ui::Rect(gap + (gap + kKeyWidth) * column, 10 + 50 * row, kKeyWidth, kKeyHeight));
        key->setTitle(kProvinces[i], ui::ControlState::Normal);
        key->setTitleColor(ui::Color::rgb(103, 103, 103), ui::ControlState::Normal);
        key->setBackgroundImage(normal, ui::ControlState::Normal);
        key->setBackgroundImage(pressed, ui::ControlState::Highlighted);
        // Each key's closure holds its own copy of the handler and of its province, and owner
        // bounds how long the target stays live.
        key->addTarget(
            owner, [tapped, province = std::string(kProvinces[i])](ui::Control&) { tapped(province); },
            ui::TouchUpInside);
        addSubview(key);
    }
}
