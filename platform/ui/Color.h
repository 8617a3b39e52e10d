#pragma once

#include <optional>
#include <string>

namespace ui {

// A colour as red, green, blue and alpha, each from 0 to 1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    [[nodiscard]] static constexpr Color rgb(int r, int g, int b, double alpha = 1.0)
    {
        return {r / 255.0, g / 255.0, b / 255.0, alpha};
    }
    [[nodiscard]] static constexpr Color white() { return {1, 1, 1, 1}; }
    [[nodiscard]] static constexpr Color black() { return {0, 0, 0, 1}; }
    [[nodiscard]] static constexpr Color clear() { return {0, 0, 0, 0}; }
    [[nodiscard]] static constexpr Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    [[nodiscard]] static constexpr Color gray() { return {0.5, 0.5, 0.5, 1}; }
    [[nodiscard]] static constexpr Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
    [[nodiscard]] static constexpr Color red_() { return {1, 0, 0, 1}; }

    [[nodiscard]] constexpr Color withAlpha(double a) const { return {red, green, blue, a}; }
    [[nodiscard]] bool isClear() const { return alpha <= 0; }
    // The 0-255 components, rounded.
    [[nodiscard]] int red255() const;
    [[nodiscard]] int green255() const;
    [[nodiscard]] int blue255() const;
    // "white", "black", "clear", "lightGray", or "rgb(235,91,38)" with
    // ",a" added when not opaque.
    [[nodiscard]] std::string description() const;
    // Reads what description() writes, and "#rrggbb".
    [[nodiscard]] static std::optional<Color> parse(const std::string& text);

    friend bool operator==(const Color& a, const Color& b);
};

} // namespace ui
