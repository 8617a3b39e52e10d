#pragma once

#include "platform/ui/Color.h"

// The colours the app's screens share.
namespace ZQPalette {

// The brand's orange: prices, the chosen tab or option, the main buttons.
inline constexpr ui::Color kOrange = ui::Color::rgb(235, 91, 38);
// Text, and the lighter text of details.
inline constexpr ui::Color kDark = ui::Color::rgb(51, 51, 51);
inline constexpr ui::Color kGrey = ui::Color::rgb(103, 103, 103);
// Lines, and what is over or cannot be chosen.
inline constexpr ui::Color kLightGrey = ui::Color::rgb(199, 199, 199);
// What went well: a paid order, a friend who joined.
inline constexpr ui::Color kGreen = ui::Color::rgb(137, 202, 158);
// Behind a screen's content, and behind its lists.
inline constexpr ui::Color kBackground = ui::Color::rgb(240, 241, 241);
inline constexpr ui::Color kListBackground = ui::Color::rgb(242, 242, 242);
// Over the screen behind a sheet or a panel.
inline constexpr ui::Color kDimmed = ui::Color::black().withAlpha(0.5);

} // namespace ZQPalette
