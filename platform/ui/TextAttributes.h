#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <optional>

namespace ui {

// Title looks of bars and items: what is not set comes from elsewhere
// (the app-wide appearance, then the platform's default).
struct TextAttributes {
    std::optional<Color> color;
    std::optional<Font> font;
    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

} // namespace ui
