#pragma once

#include <string>

namespace ui {

// The system font, plain or bold, by size in points.
struct Font {
    double size = 17;
    bool bold = false;

    [[nodiscard]] static Font system(double size) { return {size, false}; }
    [[nodiscard]] static Font boldSystem(double size) { return {size, true}; }
    // "system 17" or "bold 18".
    [[nodiscard]] std::string description() const;

    friend bool operator==(const Font&, const Font&) = default;
};

} // namespace ui
